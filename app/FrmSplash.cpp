#include "FrmSplash.h"

#include "IstanzaUnica.h"
#include "Logo.h"
#include "model/Unita.h"
#include "Versione.h"
#include "model/Impostazioni.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

QFont carattere(const char* nome, qreal punti, bool grassetto)
{
    QFont f(QString::fromLatin1(nome));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QLabel* etichetta(QWidget* padre, const char* nome, const QFont& font, const QColor& colore)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colore);
    l->setPalette(pal);
    return l;
}

} // namespace

FrmSplash::FrmSplash(IstanzaUnica& istanza, CaricaMain caricaMain, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , istanza_(istanza)
    , caricaMain_(std::move(caricaMain))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Pixel(6810), Pixel(5145));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(RettangoloPixel(120, 120, 6810 - 240, 5145 - 240));

    const QColor blu(0, 0, 255);
    lblProductName_ = etichetta(frame, "lblProductName", carattere("Tahoma", 36, true), blu);
    lblProductName_->setGeometry(RettangoloPixel(240, 200, 6000, 1000));
    lblVersion_ = etichetta(frame, "lblVersion", carattere("Verdana", 12, true), blu);
    lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion_->setGeometry(RettangoloPixel(2400, 1250, 3960, 400));
    lblCompany_ = etichetta(frame, "lblCompany", carattere("Verdana", 8.25, false), blu);
    lblCompany_->setWordWrap(true);
    lblCompany_->setGeometry(RettangoloPixel(240, 1750, 6100, 600));

    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("Picture1"));
    logo->setPixmap(LogoProdotto(QSize(Pixel(2250), Pixel(975))));
    logo->setGeometry(RettangoloPixel((6570 - 2250) / 2.0, 2500, 2250, 975));

    lblRicercaRete_ = etichetta(frame, "lblRicercaRete", carattere("Tahoma", 14.25, true), QColor(255, 0, 0));
    // What a long step of the load is doing, between the logo and the loading text.
    lblAttesa_ = etichetta(frame, "lblAttesa", carattere("Tahoma", 9.75, true), QColor(255, 0, 0));
    lblAttesa_->setWordWrap(true);
    lblAttesa_->setGeometry(RettangoloPixel(240, 3600, 6090, 500));
    lblAttesa_->hide();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &FrmSplash::avvia);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    connect(timer2_, &QTimer::timeout, this, &FrmSplash::animazioneTick);
}

bool FrmSplash::carica()
{
    animazione_.inizia();
    lblRicercaRete_->setText(animazione_.testo());
    lblRicercaRete_->adjustSize();
    lblRicercaRete_->move(Pixel(240), Pixel(5145 - 240 - 240) - lblRicercaRete_->height());

    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    lblVersion_->setText(TestoVersioneSplash());
    lblProductName_->setText(TitoloApplicazione);
    lblCompany_->setText(Versione().NoteLegali);

    if (istanza_.altraIstanzaAttiva()) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, MessaggioGiaCaricato);
        return false;
    }

    timer1_->setInterval(2200);
    timer2_->setInterval(200);
    timer2_->start();
    timer1_->start();
    return true;
}

void FrmSplash::animazioneTick()
{
    if (animazione_.tick()) {
        lblRicercaRete_->setText(animazione_.testo());
        lblRicercaRete_->adjustSize();
    }
}

void FrmSplash::avvia()
{
    timer1_->stop();
    // The start's waits on the splash, the windows' own after it.
    platform::Attesa* dopo = &platform::Attesa::current();
    platform::Attesa::setCurrent(this);
    QWidget* main = caricaMain_ ? caricaMain_() : nullptr;
    platform::Attesa::setCurrent(dopo);
    timer2_->stop();
    close();
    if (!main) {
        // The main window's load ended the program (its message has been shown). Only the application's
        // own loop takes the request: with none running, none is left behind to end a later window's loop.
        QCoreApplication::quit();
        return;
    }
    main->show();
}

void FrmSplash::esegui(const QString& cosa, const std::function<void()>& lavoro)
{
    lblAttesa_->setText(cosa);
    lblAttesa_->show();
    setCursor(Qt::WaitCursor);
    QEventLoop attesa;
    // The connections the work opened on its thread are closed there before the thread says it is over: a
    // thread's kept connections otherwise go with its storage, once QThread::wait() has returned and the
    // QThread is gone, while the load goes on (the next step's thread, the main thread's own openings).
    std::unique_ptr<QThread> filo(QThread::create([&lavoro] {
        lavoro();
        platform::Database::closeIdle();
    }));
    // Queued to this thread: a work over before the loop runs still ends it.
    connect(filo.get(), &QThread::finished, &attesa, &QEventLoop::quit);
    filo->start();
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    filo->wait();
    unsetCursor();
    lblAttesa_->hide();
}
