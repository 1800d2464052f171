#include "Stampanti.h"

#include "CodaCups.h"
#include "ErroreStampa.h"
#include "model/Unita.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SalvaFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace {

struct DefinizionePdf
{
    QString nome;
    QPageSize pagina;
    QMarginsF margini;
    int dpi = Stampanti::RisoluzionePdfPredefinita;
    QList<QPageSize::PageSizeId> formati; // empty: any
};

struct Stato
{
    QPrinter* stampante = nullptr; // kept until the program ends (or Azzera)
    QString nome;
    QList<DefinizionePdf> definite;
    QPainter* pittore = nullptr;
    qint16 pagina = 1;
    qint16 qualita = -4;
    QString filePdf;        // the document's file, once it is whole
    QString fileParziale;   // where the document is written until then
    QString sigla;          // what the next PDF document is held back under
    QString siglaDocumento; // what the open one is
    QString ultimoFilePdf;
    int contatore = 0;
    bool parzialiPuliti = false;
};

Stato& stato()
{
    static Stato s;
    return s;
}

DefinizionePdf definizioneBase()
{
    // Like the platform's own "print to PDF" printer: A4 with no non-printable border.
    return {Stampanti::NomeStampantePdf,
            QPageSize(QPageSize::A4),
            QMarginsF(0, 0, 0, 0),
            Stampanti::RisoluzionePdfPredefinita,
            {}};
}

const DefinizionePdf* definizione(const QString& nome)
{
    for (const DefinizionePdf& d : stato().definite) {
        if (d.nome == nome)
            return &d;
    }
    static const DefinizionePdf base = definizioneBase();
    return nome == base.nome ? &base : nullptr;
}

// The resolution drawn for on a CUPS queue whose scheduler does not say its own: the finest Qt draws
// for on a printer.
constexpr int RisoluzioneCodaIgnota = 1200;

// Makes `p` the printer of that name with its own settings, whatever printer it was before.
void configura(QPrinter& p, const QString& nome)
{
    if (const DefinizionePdf* d = definizione(nome)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setResolution(d->dpi);
        p.setPageLayout(QPageLayout(d->pagina, QPageLayout::Portrait, d->margini, QPageLayout::Millimeter));
    } else {
        // A queue draws for the resolution it prints at, so that every symbol's modules are whole dots of
        // it (Qt would keep the resolution the object had); on its default paper, upright, with the least
        // margins it allows: the distance from the paper's edge to what it can print.
        p.setOutputFormat(QPrinter::NativeFormat);
        // The object keeps the file a PDF printer last wrote to, and a queue's job with an output file
        // goes to that file instead of the queue: the label would land among the PDF printer's documents.
        p.setOutputFileName(QString());
        p.setPrinterName(nome);
        const int dpi = CodaCups::Risoluzione(nome);
        p.setResolution(dpi > 0 ? dpi : RisoluzioneCodaIgnota);
        const QPageSize carta = QPrinterInfo::printerInfo(nome).defaultPageSize();
        p.setPageOrientation(QPageLayout::Portrait);
        p.setPageSize(carta.isValid() ? carta : QPageSize(QPageSize::A4));
        p.setPageMargins(p.pageLayout().minimumMargins(), p.pageLayout().units());
    }
    p.setCopyCount(1);
    p.setColorMode(QPrinter::Color);
    stato().nome = nome;
    stato().qualita = -4;
}

void rifiuta()
{
    throw ErroreStampa(ErroreStampa::ValoreProprietaNonValido);
}

// A PDF document is written under another name in a hidden folder beside the labels, and takes its own
// name in PDF/ only once it is whole: a full disk or a killed run never leaves a cut or empty label there.
QString cartellaParziali()
{
    return Stampanti::CartellaPdf() + QStringLiteral("/.in-corso");
}

// A document held back under a sigla is named "<sigla>_<its name in PDF/>"; the names in PDF/ hold no "_".
constexpr QChar SeparatoreSigla = QLatin1Char('_');

// The hidden name in PDF/.in-corso of the document meant for `file`, held back under `sigla` ("" none).
QString nomeTrattenuto(const QString& file, const QString& sigla)
{
    const QString nome = QFileInfo(file).fileName();
    return cartellaParziali() + QLatin1Char('/') + (sigla.isEmpty() ? nome : sigla + SeparatoreSigla + nome);
}

// The sigla a hidden name carries, and the name in PDF/ it was meant for.
QString siglaDi(const QString& nomeTrattenuto)
{
    const qsizetype separatore = nomeTrattenuto.indexOf(SeparatoreSigla);
    return separatore > 0 ? nomeTrattenuto.left(separatore) : QString();
}

QString nomeInPdf(const QString& nomeTrattenuto)
{
    const qsizetype separatore = nomeTrattenuto.indexOf(SeparatoreSigla);
    return separatore > 0 ? nomeTrattenuto.mid(separatore + 1) : nomeTrattenuto;
}

// `file`, or when a file has that name, the first free one with a number after it: a label in PDF/ is
// never replaced.
QString nomeLibero(const QString& file)
{
    if (!QFileInfo::exists(file))
        return file;
    const QFileInfo info(file);
    for (int n = 2;; ++n) {
        const QString altro =
            QStringLiteral("%1/%2-%3.%4").arg(info.path(), info.completeBaseName()).arg(n).arg(info.suffix());
        if (!QFileInfo::exists(altro))
            return altro;
    }
}

// What a killed run left half written without a sigla goes at the first document of the next one (one
// station runs at a time in a program folder). A pallet's label held back under its sigla is the
// start-up's to put right, since only the archive tells whether it is to be published.
void pulisciParziali()
{
    if (stato().parzialiPuliti)
        return;
    stato().parzialiPuliti = true;
    QDir cartella(cartellaParziali());
    for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden)) {
        if (siglaDi(nome).isEmpty())
            cartella.remove(nome);
    }
}

// Whether a written PDF file is whole: it ends with its end-of-file marker after the offset of its
// cross-reference table, and that offset points at the table. A write that failed on its way (a full
// disk) leaves a file that is cut, or whose offsets no longer meet their marks.
bool pdfIntero(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 64)
        return false;
    if (!f.seek(std::max<qint64>(0, f.size() - 1024)))
        return false;
    const QByteArray coda = f.readAll();
    const qsizetype fine = coda.lastIndexOf("%%EOF");
    const qsizetype inizio = coda.lastIndexOf("startxref");
    if (fine < 0 || inizio < 0 || inizio > fine || coda.mid(fine + 5).trimmed().size() > 0)
        return false;
    bool ok = false;
    const qint64 xref = coda.mid(inizio + 9, fine - inizio - 9).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= f.size() || !f.seek(xref))
        return false;
    return f.read(4) == "xref";
}

// Ends a printer's document, which gives it to its queue. ErroreStampa 482 when it cannot be written, or
// when the queue does not take it (Qt's end reports success either way).
void consegnaAllaCoda(QPainter& pittore, const QString& stampante)
{
    if (!pittore.end())
        throw ErroreStampa(ErroreStampa::ErroreStampante);
    if (const QString rifiuto = CodaCups::RifiutoUltimoInvio(); !rifiuto.isEmpty()) {
        throw ErroreStampa(
            ErroreStampa::ErroreStampante,
            QStringLiteral("La stampante \"%1\" non ha accettato il documento: %2").arg(stampante, rifiuto));
    }
}

// A printer object like `p`, for the next document while `p` keeps one held back.
QPrinter* copiaStampante(const QPrinter& p)
{
    auto* copia = new QPrinter(QPrinter::HighResolution);
    copia->setOutputFormat(p.outputFormat());
    if (p.outputFormat() == QPrinter::NativeFormat)
        copia->setPrinterName(p.printerName());
    copia->setResolution(p.resolution());
    copia->setPageLayout(p.pageLayout());
    copia->setCopyCount(p.copyCount());
    copia->setColorMode(p.colorMode());
    copia->setFullPage(p.fullPage());
    copia->setDuplex(p.duplex());
    return copia;
}

QString nuovoFilePdf()
{
    const QString cartella = Stampanti::CartellaPdf();
    QDir().mkpath(cartella);
    const QString base = platform::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nome;
    do {
        nome = QStringLiteral("%1/%2-%3.pdf").arg(cartella, base).arg(++stato().contatore, 3, 10, QLatin1Char('0'));
    } while (QFile::exists(nome));
    return nome;
}

} // namespace

QStringList Stampanti::Elenco()
{
    QStringList nomi = QPrinterInfo::availablePrinterNames();
    for (const DefinizionePdf& d : stato().definite)
        nomi.append(d.nome);
    nomi.append(NomeStampantePdf);
    return nomi;
}

bool Stampanti::Esiste(const QString& nome)
{
    return Elenco().contains(nome);
}

bool Stampanti::StampantePdf(const QString& nome)
{
    return definizione(nome) != nullptr;
}

void Stampanti::DefinisciStampantePdf(const QString& nome, const QPageSize& pagina, const QMarginsF& marginiMm, int dpi,
                                      const QList<QPageSize::PageSizeId>& formati)
{
    if (dpi <= 0)
        dpi = RisoluzionePdfPredefinita;
    auto& definite = stato().definite;
    for (DefinizionePdf& d : definite) {
        if (d.nome == nome) {
            d = {nome, pagina, marginiMm, dpi, formati};
            return;
        }
    }
    if (nome != NomeStampantePdf)
        definite.append({nome, pagina, marginiMm, dpi, formati});
}

void Stampanti::RimuoviStampantiDefinite()
{
    stato().definite.clear();
}

QPrinter& Stampanti::Corrente()
{
    Stato& s = stato();
    if (!s.stampante) {
        s.stampante = new QPrinter(QPrinter::HighResolution);
        const QString predefinita = QPrinterInfo::defaultPrinterName();
        configura(*s.stampante, predefinita.isEmpty() ? NomeStampantePdf : predefinita);
    }
    return *s.stampante;
}

QString Stampanti::NomeCorrente()
{
    Corrente();
    return stato().nome;
}

bool Stampanti::ImpostaCorrente(const QString& nome)
{
    QPrinter& p = Corrente();
    if (DocumentoAperto() || !Esiste(nome))
        return false;
    configura(p, nome);
    return true;
}

QPoint Stampanti::OffsetFisicoPx()
{
    QPrinter& p = Corrente();
    return p.pageLayout().paintRectPixels(p.resolution()).topLeft();
}

int Stampanti::Risoluzione()
{
    return Corrente().resolution();
}

QSizeF Stampanti::AreaStampabileMm()
{
    QPrinter& p = Corrente();
    const QRect area = p.pageLayout().paintRectPixels(p.resolution());
    return QSizeF(MmDaPunti<double>(area.width(), p.resolution()), MmDaPunti<double>(area.height(), p.resolution()));
}

qint16 Stampanti::Orientation()
{
    return Corrente().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Stampanti::setOrientation(qint16 orientamento)
{
    if (orientamento != 1 && orientamento != 2)
        rifiuta();
    if (!Corrente().setPageOrientation(orientamento == 2 ? QPageLayout::Landscape : QPageLayout::Portrait))
        rifiuta();
}

qint16 Stampanti::PaperSize()
{
    const QPageSize pagina = Corrente().pageLayout().pageSize();
    return pagina.id() == QPageSize::Custom ? qint16(256) : static_cast<qint16>(pagina.windowsId());
}

void Stampanti::setPaperSize(qint16 codice)
{
    if (codice == 256)
        return; // a user-defined size is set through Width and Height
    const QPageSize::PageSizeId id = QPageSize::id(codice);
    if (codice <= 0 || id == QPageSize::Custom)
        rifiuta();
    if (const DefinizionePdf* d = definizione(stato().nome); d && !d->formati.isEmpty() && !d->formati.contains(id))
        rifiuta();
    if (!Corrente().setPageSize(QPageSize(id)))
        rifiuta();
}

qint16 Stampanti::Copies()
{
    return static_cast<qint16>(Corrente().copyCount());
}

void Stampanti::setCopies(qint16 copie)
{
    if (copie < 1)
        rifiuta();
    Corrente().setCopyCount(copie);
}

qint16 Stampanti::PrintQuality()
{
    Corrente();
    return stato().qualita;
}

void Stampanti::setPrintQuality(qint16 qualita)
{
    QPrinter& p = Corrente();
    if (qualita == 0 || qualita < -4)
        rifiuta();
    // A resolution changes the meaning of every pixel of an open document: only between documents. A
    // queue prints at its own resolution, which its drawing is fitted to: it takes no other.
    if (qualita > 0) {
        if (DocumentoAperto() || (!StampantePdf(stato().nome) && qualita != p.resolution()))
            rifiuta();
        p.setResolution(qualita);
    }
    stato().qualita = qualita;
}

qint16 Stampanti::ColorMode()
{
    return Corrente().colorMode() == QPrinter::GrayScale ? 1 : 2;
}

void Stampanti::setColorMode(qint16 modo)
{
    if (modo != 1 && modo != 2)
        rifiuta();
    Corrente().setColorMode(modo == 1 ? QPrinter::GrayScale : QPrinter::Color);
}

qint32 Stampanti::Width()
{
    return static_cast<qint32>(
        std::nearbyint(Corrente().pageLayout().fullRect(QPageLayout::Millimeter).width() * TwipsPerMm));
}

qint32 Stampanti::Height()
{
    return static_cast<qint32>(
        std::nearbyint(Corrente().pageLayout().fullRect(QPageLayout::Millimeter).height() * TwipsPerMm));
}

namespace {
void impostaDimensioni(double larghezzaTwip, double altezzaTwip)
{
    if (larghezzaTwip <= 0 || altezzaTwip <= 0)
        rifiuta();
    QPrinter& p = Stampanti::Corrente();
    // The page size is given upright; the orientation turns it.
    const bool orizzontale = p.pageLayout().orientation() == QPageLayout::Landscape;
    QSizeF mm(larghezzaTwip / TwipsPerMm, altezzaTwip / TwipsPerMm);
    if (orizzontale)
        mm.transpose();
    const QPageSize pagina(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (!pagina.isValid() || !p.setPageSize(pagina))
        rifiuta();
}
} // namespace

void Stampanti::setWidth(qint32 twip)
{
    impostaDimensioni(twip, Height());
}

void Stampanti::setHeight(qint32 twip)
{
    impostaDimensioni(Width(), twip);
}

QPainter& Stampanti::Documento()
{
    Stato& s = stato();
    QPrinter& p = Corrente();
    if (s.pittore)
        return *s.pittore;
    QString file;
    QString parziale;
    const QString sigla = std::exchange(s.sigla, QString());
    if (StampantePdf(s.nome)) {
        file = nuovoFilePdf();
        pulisciParziali();
        QDir().mkpath(cartellaParziali());
        parziale = nomeTrattenuto(file, sigla);
        QFile::remove(parziale);
        p.setOutputFileName(parziale);
    }
    auto* pittore = new QPainter;
    if (!pittore->begin(&p)) {
        delete pittore;
        if (!parziale.isEmpty())
            QFile::remove(parziale);
        throw ErroreStampa(ErroreStampa::ErroreStampante);
    }
    s.pittore = pittore;
    s.pagina = 1;
    s.filePdf = file;
    s.fileParziale = parziale;
    s.siglaDocumento = parziale.isEmpty() ? QString() : sigla;
    return *pittore;
}

bool Stampanti::DocumentoAperto()
{
    return stato().pittore != nullptr;
}

qint16 Stampanti::Pagina()
{
    return stato().pagina;
}

void Stampanti::NuovaPagina()
{
    Documento();
    if (!Corrente().newPage())
        throw ErroreStampa(ErroreStampa::ErroreStampante);
    ++stato().pagina;
}

void Stampanti::FineDocumento()
{
    Stato& s = stato();
    if (!s.pittore)
        return;
    if (s.fileParziale.isEmpty()) {
        const std::unique_ptr<QPainter> pittore(std::exchange(s.pittore, nullptr));
        s.pagina = 1;
        consegnaAllaCoda(*pittore, s.nome);
        return;
    }
    TrattieniDocumento().Consegna();
}

void Stampanti::AnnullaDocumento()
{
    Stato& s = stato();
    if (!s.pittore)
        return;
    if (s.fileParziale.isEmpty())
        Corrente().abort();
    s.pittore->end();
    delete s.pittore;
    s.pittore = nullptr;
    s.pagina = 1;
    if (!s.fileParziale.isEmpty())
        QFile::remove(s.fileParziale);
    s.fileParziale.clear();
    s.filePdf.clear();
    s.siglaDocumento.clear();
}

QString Stampanti::UltimoFilePdf()
{
    return stato().ultimoFilePdf;
}

QString Stampanti::CartellaPdf()
{
    return platform::ProgramFolder::file(QStringLiteral("PDF"));
}

// ---- Documents held back -------------------------------------------------------------------------------

void Stampanti::SiglaProssimoDocumento(const QString& sigla)
{
    QString lettere;
    for (const QChar c : sigla) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-'))
            lettere += c;
    }
    stato().sigla = lettere;
}

Stampanti::DocumentoTrattenuto Stampanti::TrattieniDocumento()
{
    Stato& s = stato();
    DocumentoTrattenuto documento;
    if (!s.pittore)
        return documento;
    if (s.fileParziale.isEmpty()) {
        // A printer's document ends into its queue: it is kept open on its own printer object.
        documento.stampante_.reset(s.stampante);
        documento.pittore_.reset(s.pittore);
        s.stampante = copiaStampante(*documento.stampante_);
        s.pittore = nullptr;
        s.pagina = 1;
        return documento;
    }
    const bool ok = s.pittore->end();
    delete s.pittore;
    s.pittore = nullptr;
    s.pagina = 1;
    documento.file_ = std::exchange(s.filePdf, QString());
    documento.trattenuto_ = std::exchange(s.fileParziale, QString());
    documento.sigla_ = !std::exchange(s.siglaDocumento, QString()).isEmpty();
    // The painter's end does not tell whether every byte reached the file: the file itself is read.
    if (!ok || !pdfIntero(documento.trattenuto_)) {
        throw ErroreStampa(ErroreStampa::ErroreStampante,
                           QStringLiteral("Il file PDF %1 non è stato scritto per intero (disco pieno?)")
                               .arg(QDir::toNativeSeparators(documento.file_)));
    }
    // On disk before its pallet is archived (a power loss must not leave an archived pallet with an empty
    // label), and, under a sigla, its name in PDF/.in-corso too, for the start-up to find it.
    const platform::EsitoSalvataggio esito = platform::SincronizzaFile(documento.trattenuto_, documento.sigla_);
    if (!esito.riuscito()) {
        throw ErroreStampa(ErroreStampa::ErroreStampante,
                           QStringLiteral("Il file PDF %1 non può essere scritto (%2)")
                               .arg(QDir::toNativeSeparators(documento.file_), esito.motivo));
    }
    return documento;
}

Stampanti::DocumentoTrattenuto::DocumentoTrattenuto() = default;

Stampanti::DocumentoTrattenuto::~DocumentoTrattenuto()
{
    Scarta();
}

Stampanti::DocumentoTrattenuto::DocumentoTrattenuto(DocumentoTrattenuto&& altro) noexcept
    : trattenuto_(std::exchange(altro.trattenuto_, QString()))
    , file_(std::exchange(altro.file_, QString()))
    , sigla_(altro.sigla_)
    , inAttesa_(altro.inAttesa_)
    , stampante_(std::move(altro.stampante_))
    , pittore_(std::move(altro.pittore_))
{
}

Stampanti::DocumentoTrattenuto& Stampanti::DocumentoTrattenuto::operator=(DocumentoTrattenuto&& altro) noexcept
{
    if (this != &altro) {
        Scarta();
        trattenuto_ = std::exchange(altro.trattenuto_, QString());
        file_ = std::exchange(altro.file_, QString());
        sigla_ = altro.sigla_;
        inAttesa_ = altro.inAttesa_;
        stampante_ = std::move(altro.stampante_);
        pittore_ = std::move(altro.pittore_);
    }
    return *this;
}

void Stampanti::DocumentoTrattenuto::Consegna()
{
    if (pittore_) {
        const std::unique_ptr<QPrinter> stampante = std::move(stampante_);
        const std::unique_ptr<QPainter> pittore = std::move(pittore_);
        consegnaAllaCoda(*pittore, stampante->printerName());
        return;
    }
    if (trattenuto_.isEmpty())
        return;
    const QString trattenuto = std::exchange(trattenuto_, QString());
    const QString file = nomeLibero(file_);
    // A document without a sigla has nothing to put it right after a stop: its rename is made durable. A
    // pallet's label the start-up publishes again when a power loss takes its rename back.
    const platform::EsitoSalvataggio esito = platform::RinominaFile(trattenuto, file, !sigla_);
    if (!esito.riuscito()) {
        QString testo = QStringLiteral("Il file PDF %1 non può essere scritto (%2)")
                            .arg(QDir::toNativeSeparators(file), esito.motivo);
        // A whole document, synced to the disk: one held under a sigla stays held back, for the start-up to
        // publish; only one that nothing would put right goes.
        inAttesa_ = sigla_ && QFileInfo::exists(trattenuto);
        if (inAttesa_)
            testo += QStringLiteral("; resta in attesa e sarà pubblicato al prossimo avvio");
        else
            QFile::remove(trattenuto);
        throw ErroreStampa(ErroreStampa::ErroreStampante, testo);
    }
    stato().ultimoFilePdf = file;
}

void Stampanti::DocumentoTrattenuto::LasciaInAttesa()
{
    if (!sigla_ || trattenuto_.isEmpty())
        return;
    trattenuto_.clear();
    inAttesa_ = true;
}

void Stampanti::DocumentoTrattenuto::Scarta()
{
    if (pittore_) {
        stampante_->abort();
        pittore_->end();
        pittore_.reset();
        stampante_.reset();
    }
    if (!trattenuto_.isEmpty())
        QFile::remove(std::exchange(trattenuto_, QString()));
}

QList<Stampanti::DocumentoSospeso> Stampanti::DocumentiSospesi()
{
    QList<DocumentoSospeso> sospesi;
    const QDir cartella(cartellaParziali());
    for (const QFileInfo& file : cartella.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        DocumentoSospeso d;
        d.percorso = file.filePath();
        d.sigla = siglaDi(file.fileName());
        d.intero = pdfIntero(d.percorso);
        sospesi.append(d);
    }
    return sospesi;
}

bool Stampanti::PubblicaSospeso(const DocumentoSospeso& documento)
{
    if (!documento.intero)
        return false;
    const QString file = nomeLibero(CartellaPdf() + QLatin1Char('/')
                                    + nomeInPdf(QFileInfo(documento.percorso).fileName()));
    return platform::PubblicaFile(documento.percorso, file).riuscito();
}

void Stampanti::RimuoviSospeso(const DocumentoSospeso& documento)
{
    QFile::remove(documento.percorso);
}

void Stampanti::Azzera()
{
    AnnullaDocumento();
    Stato& s = stato();
    delete s.stampante;
    s = Stato{};
}
