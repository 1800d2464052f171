#include "AttesaFinestra.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::ui {

namespace {

// The window that waits: the active one; none is active for a moment after a question box closed (the
// window manager gives the activation back later), and then it is the modal form the box stood over,
// the one the operator's input goes to. Nothing when no window of the station is up.
QWidget* finestraInAttesa()
{
    if (QWidget* attiva = QApplication::activeWindow())
        return attiva;
    return QApplication::activeModalWidget();
}

// The box over the window that waits (over the middle of the screen without one), with the wait cursor,
// for as long as it lives: painted before it returns.
class Riquadro
{
public:
    explicit Riquadro(const QString& cosa)
        : riquadro_(finestraInAttesa(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        const QWidget* sopra = riquadro_.parentWidget();
        riquadro_.setObjectName(QStringLiteral("AttesaFinestra"));
        riquadro_.setFrameShape(QFrame::Box);
        riquadro_.setAttribute(Qt::WA_ShowWithoutActivating);
        auto* testo = new QLabel(cosa, &riquadro_);
        testo->setObjectName(QStringLiteral("lblAttesa"));
        testo->setTextFormat(Qt::PlainText);
        auto* disposizione = new QVBoxLayout(&riquadro_);
        disposizione->setContentsMargins(24, 16, 24, 16);
        disposizione->addWidget(testo);
        riquadro_.adjustSize();
        const QScreen* schermo = QGuiApplication::primaryScreen();
        const QRect area = sopra ? sopra->frameGeometry() : schermo ? schermo->availableGeometry() : QRect();
        if (area.isValid())
            riquadro_.move(area.center() - QPoint(riquadro_.width() / 2, riquadro_.height() / 2));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        riquadro_.show();
        // On screen before the work holds the thread: the box's first paint, and nothing the operator does.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        riquadro_.repaint();
    }
    ~Riquadro() { QApplication::restoreOverrideCursor(); }
    Riquadro(const Riquadro&) = delete;
    Riquadro& operator=(const Riquadro&) = delete;

private:
    QFrame riquadro_;
};

} // namespace

void AttesaFinestra::esegui(const QString& cosa, const std::function<void()>& lavoro)
{
    const Riquadro riquadro(cosa);
    lavoro();
}

void AttesaFinestra::eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro)
{
    // The calling thread's connections are the step's until it ends (an operation's end cuts the journals through
    // them): the thread's own uses of the database meanwhile, from the events it handles, wait for them.
    std::optional<platform::Database::Lend> prestito(std::in_place);
    std::mutex mutex;
    std::condition_variable fatto;
    bool finito = false;
    QEventLoop attesa;
    std::unique_ptr<QThread> filo(QThread::create([&] {
        lavoro();
        // The connections the work opened on its thread are closed there, before it says it is over.
        platform::Database::closeIdle();
        prestito.reset();
        {
            const std::lock_guard blocco(mutex);
            finito = true;
        }
        fatto.notify_all();
        QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    filo->start();
    bool dura = false;
    {
        std::unique_lock blocco(mutex);
        dura = !fatto.wait_for(blocco, std::chrono::milliseconds(momentoMs_), [&] { return finito; });
    }
    if (dura) {
        const Riquadro riquadro(cosa);
        // Until the step is over the thread handles its events (its timers, the paints its windows ask for), but
        // nothing the operator does: that waits in the queue until after. The step's quit may have come already, while
        // the box was painted (it said it is over first).
        bool ancora = false;
        {
            const std::lock_guard blocco(mutex);
            ancora = !finito;
        }
        if (ancora)
            attesa.exec(QEventLoop::ExcludeUserInputEvents);
    }
    filo->wait();
}

} // namespace platform::ui
