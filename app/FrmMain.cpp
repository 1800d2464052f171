#include "FrmMain.h"
#include "grid/GrigliaSfoglia.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include "FinestreCollegate.h"
#include "IstanzaUnica.h"
#include "Logo.h"
#include "PuliziaAvvio.h"
#include "model/Unita.h"
#include "Versione.h"
#include "labels/EtichetteSospese.h"
#include "model/Archivi.h"
#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

const QColor Blu(0, 0, 255);   // &H00FF0000&: the working date follows today
const QColor Rosso(255, 0, 0); // &H000000FF&: the working date is fixed
const QString TestoPallet = QStringLiteral("Numero prossimo pallet : ");
constexpr double AltezzaTitoloGriglia = 300; // the grid's caption bar, twips
// How long after its load the main window readies the print form: once its own first paint is done.
constexpr int PreriscaldamentoMs = 300;

using platform::CarattereModulo;

void coloreTesto(QWidget* w, const QColor& colore)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, colore);
    pal.setColor(QPalette::WindowText, colore);
    w->setPalette(pal);
}

// A read-only, borderless box of the production date panel.
QLineEdit* casellaData(QWidget* padre, const char* nome, const QRect& posto)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(CarattereModulo(9.75, true));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Text, Blu);
    e->setPalette(pal);
    e->setGeometry(posto);
    return e;
}

// Fonts here are wider than the ones the window was drawn with: a caption that would not fit its
// place gets a smaller size until it does.
void adattaLarghezza(QLabel* l)
{
    QFont f = l->font();
    while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(l->text()) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.25);
    l->setFont(f);
}

QLineEdit* nascosta(QWidget* padre, const char* nome)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

} // namespace

FrmMain::FrmMain(ApriModuloStampa& stampa, FinestreMenu& finestre, IstanzaUnica* istanza, QWidget* parent)
    : QMainWindow(parent)
    , stampa_(stampa)
    , finestre_(finestre)
    , istanza_(istanza)
    , ricerca_(elenco_)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TitoloApplicazione);
    setMinimumSize(Pixel(DisposizioneMain::LarghezzaMinima), Pixel(DisposizioneMain::AltezzaMinima));
    resize(Pixel(9735), Pixel(7320));
    creaControlli();
    creaMenu();
    creaBarraStato();

    pulizia_ = new PuliziaAvvio(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::tickOrologio);
    disponi();
}

FrmMain::~FrmMain() = default;

// ---------------------------------------------------------------- controls

void FrmMain::creaControlli()
{
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("centro"));
    setCentralWidget(centro);

    griglia_ = new GrigliaSfoglia(elenco_, centro, QStringLiteral("DataGrid1"));
    griglia_->vista()->setToolTip(QStringLiteral("Selezionare la riga per andare in stampa"));
    connect(griglia_, &GrigliaSfoglia::rigaScelta, this, &FrmMain::consegnaRiga);

    creaPulsanti(centro);
    creaRicerca(centro);
    creaDataProduzione(centro);

    Image1 = new QLabel(centro);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(LogoProdotto(QSize(Pixel(2250), Pixel(975))));

    fldBarCode = nascosta(centro, "fldBarCode");
    fldBarCode->setEnabled(false);
    txtOra = nascosta(centro, "txtOra");
    txtData2 = nascosta(centro, "txtData2");

    setTabOrder(txtCodice, cmdFindProd);
    setTabOrder(cmdFindProd, cmdFindAll);
    setTabOrder(cmdFindAll, cmdFine);
    setTabOrder(cmdFine, griglia_->vista());
}

void FrmMain::creaPulsanti(QWidget* centro)
{
    using platform::PulsanteGrafico;
    cmdFindProd = PulsanteGrafico(centro, QStringLiteral("cmdFindProd"), TitoloApplicazione,
                                  QStringLiteral("Premere per eseguire ricerca del codice immesso"),
                                  QStyle::SP_FileDialogContentsView);
    cmdFindAll = PulsanteGrafico(centro, QStringLiteral("cmdFindAll"), QStringLiteral("&Tutti i\nprodotti"),
                                 QStringLiteral("Visualizza tutti i Prodotti presenti in Anagrafica"),
                                 QStyle::SP_FileDialogListView);
    cmdFine = PulsanteGrafico(centro, QStringLiteral("cmdFine"), QStringLiteral("F&ine sessione\ndi lavoro"),
                              QStringLiteral("Premere per uscire dal programma"), QStyle::SP_DialogCloseButton);

    connect(cmdFindAll, &QToolButton::clicked, this, &FrmMain::tuttiProdotti);
    connect(cmdFine, &QToolButton::clicked, this, &FrmMain::fineSessione);
}

void FrmMain::creaRicerca(QWidget* centro)
{
    Picture3 = new QWidget(centro);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Label1 = new QLabel(QStringLiteral("Stringa di ricerca:"), Picture3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(RettangoloPixel(120, 240, 1455, 375));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(CarattereModulo(8.25));
    adattaLarghezza(Label1);
    txtCodice = new QLineEdit(Picture3);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setFont(CarattereModulo(9.75, true));
    txtCodice->setGeometry(RettangoloPixel(1440, 120, 3735, 360));
    {
        QPalette pal = txtCodice->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        txtCodice->setPalette(pal);
    }
    sorveglianza_ = new platform::CaselleModulo(this);
    // The search may open the print form: it runs once the focus change is over.
    sorveglianza_->sorveglia(txtCodice, [this] { cercaCodice(); });
    // A scanner ends each code with Enter or "}": the key ends the entry and is not part of it.
    sorveglianza_->allInvio(txtCodice, [this] { cmdFindAll->setFocus(Qt::OtherFocusReason); }, {QStringLiteral("}")});
    // Queued behind the search that the box's focus-out may have queued.
    sorveglianza_->allEntrata(cmdFindProd, [this] { pulisciCodiceLungo(); });
    sorveglianza_->comando(cmdFindProd, [this] { consegna(txtCodice->text()); });
}

void FrmMain::creaDataProduzione(QWidget* centro)
{
    Picture2 = new QWidget(centro);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    lblData = new QLabel(QStringLiteral("Data e Ora di produzione"), Picture2);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setFont(CarattereModulo(8.25));
    lblData->setAlignment(Qt::AlignCenter);
    lblData->setGeometry(RettangoloPixel(120, 45, 2655, 255));
    txtDataProd = casellaData(Picture2, "txtDataProd", RettangoloPixel(120, 240, 1335, 345));
    txtOraProd = casellaData(Picture2, "txtOraProd", RettangoloPixel(1480, 240, 855, 345));
    txtDataJul = casellaData(Picture2, "txtDataJul", RettangoloPixel(2160, 240, 855, 345));
}

void FrmMain::creaMenu()
{
    auto voce = [this](QMenu* menu, const char* nome, const QString& testo, const QKeySequence& tasti = {}) {
        QAction* a = menu->addAction(testo);
        a->setObjectName(QString::fromLatin1(nome));
        if (!tasti.isEmpty())
            a->setShortcut(tasti);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(voce(file, "mnuBrand", QStringLiteral("Manutenzione &Brand"), QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this,
            [this] { comandoProtetto(QStringLiteral("Brand"), &FinestreMenu::manutenzioneBrand); });
    connect(voce(file, "mnuProdotti", QStringLiteral("&Manutenzione Prodotti"), QKeySequence(Qt::CTRL | Qt::Key_M)),
            &QAction::triggered, this,
            [this] { comandoProtetto(QStringLiteral("Prodotti"), &FinestreMenu::manutenzioneProdotti); });
    file->addSeparator();
    connect(voce(file, "mnuProprieta", QStringLiteral("&Proprietà"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { comandoProtetto({}, &FinestreMenu::proprieta); });
    file->addSeparator();
    connect(voce(file, "mnuEsci", QStringLiteral("&Esci")), &QAction::triggered, this, &FrmMain::fineSessione);

    QMenu* strumenti = menuBar()->addMenu(QStringLiteral("&Strumenti"));
    strumenti->setObjectName(QStringLiteral("mnuStrumenti"));
    connect(voce(strumenti, "mnuDataProduzione", QStringLiteral("Modifica &Data Produzione"),
                 QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this] { finestre_.dataProduzione(this); });
    strumenti->addSeparator();
    connect(voce(strumenti, "mnuRistampa", QStringLiteral("&Ristampa Etichette"), QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, [this] { finestre_.ristampa(this); });

    QMenu* aiuto = menuBar()->addMenu(QStringLiteral("&?"));
    aiuto->setObjectName(QStringLiteral("mnuAiuto"));
    connect(voce(aiuto, "mnuInformazioni", QStringLiteral("&Informazioni su...")), &QAction::triggered, this,
            [this] { finestre_.informazioni(this); });
}

void FrmMain::creaBarraStato()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    const double larghezze[] = {4762, 10848, 2540, 1411, 1764};
    for (int i = 0; i < 5; ++i) {
        auto* p = new QLabel(barra);
        p->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        if (i == 1) {
            // The version panel takes the width the others leave, never less than 2540 twips.
            p->setMinimumWidth(Pixel(2540));
            barra->addWidget(p, 1);
        } else {
            p->setFixedWidth(Pixel(larghezze[i]));
            barra->addWidget(p);
        }
        pannelli_.append(p);
    }
}

// ---------------------------------------------------------------- load, activation, layout

bool FrmMain::carica()
{
    if (caricata_)
        return true;
    chiusuraInCorso_ = false;

    // The splash has refused a second copy already; this guards a main window loaded another way.
    if (istanza_ && istanza_->altraIstanzaAttiva()) {
        platform::msgBox(platform::MsgIcon::None, QStringLiteral("Controllo applicazioni"),
                         QStringLiteral("Programma già caricato in memoria"));
        chiusuraInCorso_ = true;
        return false;
    }

    const std::optional<PosizioneFinestra> posto = CaricaImpostazioni();
    if (!posto) {
        AvvisaImpostazioniMancanti();
        chiusuraInCorso_ = true;
        return false;
    }
    // From the first write on: a first start's databases are made just below.
    giornali_ = TroncaGiornaliInattivi();
    if (preparazioneDati_)
        preparazioneDati_();
    const QRect r = posto_.applica(*posto);
    move(r.topLeft());
    resize(r.size());

    cmdFindProd->setText(QStringLiteral("&Ricerca\nCod. Interno"));
    ricerca_.setTipoRicerca(QStringLiteral("0"));

    // From here on a step that fails is skipped and the load goes on.
    griglia_->nascondiBox();
    impostaNumeroPallet(Impostazioni().NumeroPallet);
    orologio_.inizia(platform::Clock::now());
    mostraDataProduzione();

    // Files copied from a read-only medium keep their flag: the databases must be writable.
    for (const QString& percorso : {Percorsi().PathDatabase, Percorsi().PathAttivita}) {
        if (QFile::exists(percorso))
            QFile::setPermissions(percorso, QFile::permissions(percorso) | QFile::ReadOwner | QFile::WriteOwner);
    }

    // A database made by an older version gets what this one adds, once, while the splash says so.
    AggiornaDatabase();
    // A file under the archive's name that is not the station's archive (an empty file, another program's
    // database) is told now, naming it: otherwise nothing would say so until the first print run.
    if (const QString avviso = AvvisoArchivio(); !avviso.isEmpty())
        riportaErrore(avviso);

    // The labels a stopped print run held back: published when their pallet is archived, removed when not,
    // naming those pallets.
    if (const QString eliminate = TestoEtichetteSenzaPallet(SistemaEtichetteSospese()); !eliminate.isEmpty())
        riportaErrore(eliminate);

    // The purge's cut-off and warning now; its deletions in slices once the window shows.
    pulizia_->avvia(AvviaManutenzioneArchivi(64));

    try {
        elenco_.apriTutti();
    } catch (const platform::DatabaseError& e) {
        // An unreadable database leaves the grid empty: the operator is told why at once, not at the
        // first search, and the window tries the list again once it shows (attivazione), so that a
        // database out of reach for a moment does not leave the grid empty over the products.
        riportaErrore(e.text());
        elencoMancato_ = true;
    }

    caricata_ = true;
    tickOrologio();
    Timer1->start();
    // The station is ready for a scan as soon as the window shows; once it has shown, the print form
    // is readied for its first opening.
    txtCodice->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(PreriscaldamentoMs, this, [this] { stampa_.preriscalda(); });
    return true;
}

bool FrmMain::event(QEvent* e)
{
    // Showing the window activates it; a desktop without a window manager never says so.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        attivazione();
    return QMainWindow::event(e);
}

void FrmMain::attivazione()
{
    setWindowTitle(TitoloMain());
    pannelli_.at(1)->setText(TestoPannelloVersione());
    leggiElencoMancato();
}

void FrmMain::leggiElencoMancato()
{
    // Until the list could be read, or the operator has bound another (a search, "Tutti i prodotti").
    // A database still unreadable leaves the grid empty, as at the load; the buttons report it.
    if (!elencoMancato_ || !caricata_)
        return;
    if (!elenco_.aperta()) {
        try {
            elenco_.apriTutti();
        } catch (const platform::DatabaseError&) {
            return;
        }
    }
    elencoMancato_ = false;
}

void FrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The minimum size is only a hint to the window manager, which may ignore it: the window holds it
    // by itself, once the resize in progress is over.
    const QSize minima(Pixel(DisposizioneMain::LarghezzaMinima), Pixel(DisposizioneMain::AltezzaMinima));
    const bool libera = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (libera && (width() < minima.width() || height() < minima.height()))
        QTimer::singleShot(0, this, [this, minima] { resize(size().expandedTo(minima)); });
    disponi();
}

void FrmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        disponi();
}

void FrmMain::disponi()
{
    if (isMinimized())
        return;
    const DisposizioneMain d = DisposizioneMain::Calcola(Twips(width()), Twips(height()));
    const QRectF& g = d.Griglia;
    griglia_->titolo()->setGeometry(RettangoloPixel(g.left(), g.top(), g.width(), AltezzaTitoloGriglia));
    griglia_->vista()->setGeometry(
        RettangoloPixel(g.left(), g.top() + AltezzaTitoloGriglia, g.width(), g.height() - AltezzaTitoloGriglia));
    auto posa = [](QWidget* w, const QRectF& r) {
        w->setGeometry(RettangoloPixel(r.left(), r.top(), r.width(), r.height()));
    };
    posa(cmdFindProd, d.CmdFindProd);
    cmdFindAll->setText(QStringLiteral("&Tutti i\nprodotti"));
    posa(cmdFindAll, d.CmdFindAll);
    cmdFine->setText(QStringLiteral("F&ine sessione\ndi lavoro"));
    posa(cmdFine, d.CmdFine);
    posa(Picture3, d.Picture3);
    posa(Image1, d.Image1);
    posa(Picture2, d.Picture2);
    txtCodice->resize(Pixel(d.LarghezzaTxtCodice), txtCodice->height());
}

// ---------------------------------------------------------------- clock and production date

void FrmMain::tickOrologio()
{
    if (orologio_.tick(platform::Clock::now(), isMinimized())) {
        const int n = int(pannelli_.size());
        pannelli_.at(n - 3)->setText(orologio_.pannelloData());
        pannelli_.at(n - 2)->setText(orologio_.pannelloGiorno());
        pannelli_.at(n - 1)->setText(orologio_.pannelloOra());
        txtOra->setText(orologio_.txtOra());
    }
    txtData2->setText(orologio_.txtData2());
    if (txtOraProd->text() != orologio_.txtOraProd())
        txtOraProd->setText(orologio_.txtOraProd());
    if (orologio_.segueOggi())
        mostraDataProduzione();
}

void FrmMain::mostraDataProduzione()
{
    if (txtDataProd->text() != orologio_.txtDataProd())
        txtDataProd->setText(orologio_.txtDataProd());
    if (txtDataJul->text() != orologio_.txtDataJul())
        txtDataJul->setText(orologio_.txtDataJul());
    const QColor colore = orologio_.segueOggi() ? Blu : Rosso;
    coloreTesto(txtDataProd, colore);
    coloreTesto(txtDataJul, colore);
}

QString FrmMain::dataProduzione() const
{
    return txtDataProd->text();
}

void FrmMain::impostaDataProduzione(const QString& data, const QString& giornoAnno)
{
    orologio_.impostaDataProduzione(data, giornoAnno, platform::Clock::now());
    mostraDataProduzione();
}

QString FrmMain::TestoNumeroPallet(const QString& numero)
{
    // A number shows as six digits; a text that is not one shows as it is.
    bool numerico = false;
    const double valore = TrimSpazi(numero).toDouble(&numerico);
    return TestoPallet + (numerico && std::isfinite(valore) ? FormatoCifre(valore, 6) : numero);
}

void FrmMain::impostaNumeroPallet(const QString& numero)
{
    pannelli_.at(0)->setText(TestoNumeroPallet(numero));
}

// ---------------------------------------------------------------- search and hand-over

void FrmMain::cercaCodice()
{
    const RicercaProdotti::Esito esito = ricerca_.cerca(txtCodice->text());
    switch (esito.azione) {
    case RicercaProdotti::Esito::Azione::Niente:
        return;
    case RicercaProdotti::Esito::Azione::Elenco:
        txtCodice->clear();
        return;
    case RicercaProdotti::Esito::Azione::Consegna:
        txtCodice->setText(esito.codice);
        txtCodice->selectAll();
        consegna(esito.codice);
        return;
    }
}

void FrmMain::consegna(const QString& codice)
{
    if (TrimSpazi(codice).isEmpty())
        return;
    fldBarCode->setText(codice);
    stampa_.apri(this, codice);
    rieseguiDopoConsegna();
}

void FrmMain::rieseguiDopoConsegna()
{
    // Whatever happened in the print form, the list is read again (a GTIN result stays narrowed).
    try {
        elenco_.riesegui();
    } catch (const platform::DatabaseError& e) {
        riportaErrore(e.text());
        return;
    }
    txtCodice->clear();
    txtCodice->setFocus(Qt::OtherFocusReason);
}

void FrmMain::pulisciCodiceLungo()
{
    const std::optional<QString> pulito = PulisciCodiceLungo(txtCodice->text());
    if (!pulito)
        return;
    txtCodice->setText(*pulito);
    consegna(*pulito);
}

void FrmMain::tuttiProdotti()
{
    try {
        elenco_.apriTutti();
    } catch (const platform::DatabaseError& e) {
        riportaErrore(e.text());
        return;
    }
    txtCodice->clear();
    txtCodice->setFocus(Qt::OtherFocusReason);
}

void FrmMain::consegnaRiga(int riga)
{
    const QString codice = elenco_.codice(riga);
    fldBarCode->setText(codice);
    stampa_.apri(this, codice);
    rieseguiDopoConsegna();
}

void FrmMain::riportaErrore(const QString& descrizione)
{
    platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, descrizione);
}

// ---------------------------------------------------------------- menu commands

void FrmMain::comandoProtetto(const QString& tipoManutenzione, void (FinestreMenu::*apri)(QWidget*))
{
    if (!tipoManutenzione.isEmpty())
        Passaggio().TipoManutenzione = tipoManutenzione;
    if (!finestre_.passwordAccettata(this))
        return;
    (finestre_.*apri)(this);
}

// ---------------------------------------------------------------- quitting

void FrmMain::fineSessione()
{
    elenco_.chiudi();
    chiusuraInCorso_ = true;
    close();
}

void FrmMain::closeEvent(QCloseEvent* e)
{
    // The close box, the system menu or the session ending: never refused.
    if (!chiusuraInCorso_)
        elenco_.chiudi();
    scarica();
    e->accept();
}

void FrmMain::scarica()
{
    Timer1->stop();
    const QWidgetList finestre = QApplication::topLevelWidgets();
    for (auto it = finestre.crbegin(); it != finestre.crend(); ++it) {
        if (*it != this && (*it)->isVisible())
            (*it)->close();
    }
    if (!isMinimized() && !Percorsi().IniFile.isEmpty()) {
        const PosizioneFinestra p = posto_.daSalvare(QRect(pos(), size()));
        const QString sezione = QStringLiteral("Settings");
        QString motivo; // of the first key that could not be written
        auto scrivi = [&](const char* chiave, double valore) {
            QString perche;
            if (!ScriviImpostazione(sezione, QString::fromLatin1(chiave), QString::number(valore, 'g', 15),
                                    Percorsi().IniFile, &perche)
                && motivo.isEmpty())
                motivo = perche.isEmpty() ? QStringLiteral("errore sconosciuto") : perche;
        };
        scrivi("MainLeft", p.Left);
        scrivi("MainTop", p.Top);
        scrivi("MainWidth", p.Width);
        scrivi("MainHeight", p.Height);
        if (!motivo.isEmpty())
            AvvisaImpostazioniNonSalvate(TitoloApplicazione, QStringLiteral("la posizione della finestra"),
                                         Percorsi().IniFile, motivo);
    }
    // The databases closed, the idle truncation first: what a journal still holds for a database moved away
    // while it was written is told before the station goes.
    giornali_.reset();
    ChiudiDatabase();
    Q_EMIT programmaTerminato();
}
