// A probe that bench_scan_startup loads into the real program through Qt's own plugin switch
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=sondaavvio), so the program's start can be timed from the
// process's launch with nothing added to the program. It writes one line to the standard output when
// the splash (FrmSplash) and when the main window (FrmMain) have painted for the first time.

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace {

class Sonda : public QObject
{
public:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Paint)
            return false;
        const QByteArray classe(oggetto->metaObject()->className());
        if ((classe != "FrmSplash" && classe != "FrmMain") || visti_.contains(classe))
            return false;
        visti_.insert(classe);
        // The window's own paint event opens the pass that paints its children: the line goes out
        // once that pass is over.
        QTimer::singleShot(0, this, [classe] {
            std::printf("%s painted\n", classe.constData());
            std::fflush(stdout);
        });
        return false;
    }

private:
    QSet<QByteArray> visti_;
};

} // namespace

class SondaAvvio : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SondaAvvio.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* sonda = new Sonda;
        QCoreApplication::instance()->installEventFilter(sonda);
        return sonda;
    }
};

#include "SondaAvvio.moc"
