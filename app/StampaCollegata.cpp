#include "StampaCollegata.h"

#include "FrmDataProduzione.h"
#include "FrmMain.h"
#include "OrologioMain.h"
#include "Versione.h"
#include "labels/FrmStampa.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// Holds a window's repaints back until another window has begun its first paint (or this ends): the
// window's requests to paint what changed in it are held, and one is handed back then, which paints
// all of it.
class DipintoDopo : public QObject
{
public:
    DipintoDopo(QWidget* rinviata, QWidget& prima)
        : rinviata_(rinviata)
    {
        if (!rinviata)
            return;
        rinviata->installEventFilter(this);
        prima.installEventFilter(this);
    }
    ~DipintoDopo() override { riprendi(); }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!rinviata_)
            return false;
        if (oggetto == rinviata_ && evento->type() == QEvent::UpdateRequest) {
            trattenuta_ = true;
            return true;
        }
        if (oggetto != rinviata_ && evento->type() == QEvent::Paint)
            riprendi();
        return false;
    }

private:
    void riprendi()
    {
        QWidget* w = std::exchange(rinviata_, nullptr);
        if (w && std::exchange(trattenuta_, false))
            QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

    QPointer<QWidget> rinviata_;
    bool trattenuta_ = false;
};

} // namespace

ModuloStampaCollegato::ModuloStampaCollegato() = default;

ModuloStampaCollegato::~ModuloStampaCollegato() = default;

std::unique_ptr<FrmStampa> ModuloStampaCollegato::nuovoModulo()
{
    // The form reads the main window when it runs, not when it is made: a form made ahead serves the
    // window that opens it.
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = VersioneCompleta();
    ambiente.dataProduzioneMain = [this] {
        return principale_ ? principale_->dataProduzione() : OrologioMain::TestoData(platform::Clock::today());
    };
    ambiente.prossimoPallet = [this](int seriale) {
        if (principale_)
            principale_->impostaNumeroPallet(QString::number(seriale));
    };
    ambiente.stampa = &stampa_;
    return std::make_unique<FrmStampa>(std::move(ambiente), &FrmDataProduzione::ChiediPerModuloStampa);
}

void ModuloStampaCollegato::apri(QWidget* owner, const QString& codice)
{
    principale_ = qobject_cast<FrmMain*>(owner);
    // A form is used once: the one made ahead, or a new one when none is ready (the first scan comes
    // before the readying, or two scans follow at once).
    std::unique_ptr<FrmStampa> modulo = pronto_ ? std::move(pronto_) : nuovoModulo();
    // What the scan changed in the main window (its search box, its list narrowed to the product) and
    // the repaint the form's taking of the keyboard asks of it wait until the form has begun painting:
    // otherwise the whole main window, its grid's page of texts included, is painted and handed to the
    // display first, and the operator waits for it before the form shows.
    const DipintoDopo rinvio(owner, *modulo);
    modulo->apri(codice);
    modulo.reset();
    QTimer::singleShot(PreparazioneMs, &contesto_, [this] { preparaProssimo(); });
}

void ModuloStampaCollegato::preriscalda()
{
    // The form drawn once into an image, never shown and with no engine: nothing is read or printed.
    // Its boxes hold digits and letters so that their bold glyphs are ready too.
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = VersioneCompleta();
    FrmStampa modulo(std::move(ambiente), {});
    for (QLineEdit* casella : modulo.findChildren<QLineEdit*>())
        casella->setText(QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
    modulo.ensurePolished();
    modulo.adjustSize();
    QImage immagine(modulo.size(), QImage::Format_ARGB32_Premultiplied);
    modulo.render(&immagine);
    preparaProssimo();
}

void ModuloStampaCollegato::preparaProssimo()
{
    if (pronto_)
        return;
    pronto_ = nuovoModulo();
    // Its style and fonts applied, and its window made, now rather than at the scan.
    pronto_->ensurePolished();
    (void)pronto_->winId();
}
