#include "platform/ui/WidgetMessenger.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stivora"));
    platform::WidgetMessenger messenger;
    platform::Messenger::setCurrent(&messenger);

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Stivora"));
    w.setCentralWidget(new QLabel(QStringLiteral("Stivora")));
    w.resize(480, 253);
    w.show();
    return app.exec();
}
