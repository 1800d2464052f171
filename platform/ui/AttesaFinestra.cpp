#include "AttesaFinestra.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace platform::ui {

void AttesaFinestra::esegui(const QString& cosa, const std::function<void()>& lavoro)
{
    QWidget* sopra = QApplication::activeWindow();
    QFrame riquadro(sopra, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    riquadro.setObjectName(QStringLiteral("AttesaFinestra"));
    riquadro.setFrameShape(QFrame::Box);
    riquadro.setAttribute(Qt::WA_ShowWithoutActivating);
    auto* testo = new QLabel(cosa, &riquadro);
    testo->setObjectName(QStringLiteral("lblAttesa"));
    testo->setTextFormat(Qt::PlainText);
    auto* disposizione = new QVBoxLayout(&riquadro);
    disposizione->setContentsMargins(24, 16, 24, 16);
    disposizione->addWidget(testo);
    riquadro.adjustSize();
    if (sopra) {
        const QRect area = sopra->frameGeometry();
        riquadro.move(area.center() - QPoint(riquadro.width() / 2, riquadro.height() / 2));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fine = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    riquadro.show();
    // On screen before the work holds the thread: the box's first paint, and nothing the operator does.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    riquadro.repaint();
    lavoro();
}

} // namespace platform::ui
