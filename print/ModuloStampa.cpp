// Label layout printing: LumoPrint::PrintModulo (a layout in memory), LumoPrint::PrintModuloDaFileCfg (a
// layout file, read once per version) and their helpers.
#include "ModuloStampa.h"

#include "ErroreStampa.h"
#include "LumoPrint.h"
#include "Mod_Funzioni.h"
#include "Stampanti.h"
#include "Superficie.h"
#include "barcode/CaptionBarcode.h"
#include "model/ModuloFile.h"
#include "model/Testo.h"
#include "model/Unita.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "platform/TaglioTesto.h"

#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QTemporaryFile>
#include <QTextLayout>

#include <sys/stat.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <optional>

namespace {

// ---- Which file, exactly ---------------------------------------------------------------------------------
// A file as the system knows it now: a save through a new file renamed over the old one changes the
// inode, a write in place the times or the size. Cached readings are kept only while all of them agree.
struct IdentitaFile
{
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t dimensione = 0;
    qint64 modificaNs = 0;
    qint64 cambioNs = 0;

    bool operator==(const IdentitaFile&) const = default;

    QString chiave() const
    {
        return QStringLiteral("%1:%2:%3:%4:%5")
            .arg(quint64(dispositivo))
            .arg(quint64(inode))
            .arg(qint64(dimensione))
            .arg(modificaNs)
            .arg(cambioNs);
    }
};

std::optional<IdentitaFile> identita(const QString& percorso)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return std::nullopt;
    return IdentitaFile{st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// ---- Layout files, read once per version ----------------------------------------------------------------

struct VoceModulo
{
    QString percorso;
    IdentitaFile identita;
    std::shared_ptr<const Modulo> modulo;
};

// A handful of layouts: a station prints one or two, the designer's test prints add their copies.
constexpr std::size_t ModuliInCache = 8;

std::list<VoceModulo>& cacheModuli()
{
    static std::list<VoceModulo> voci;
    return voci;
}

// The layout of the file, from the cache when it is the same file as last time. nullptr after a box
// that says why the file cannot be printed; ErroreStampa when it cannot be read at all.
std::shared_ptr<const Modulo> moduloDaFile(const QString& percorso)
{
    auto& voci = cacheModuli();
    const std::optional<IdentitaFile> id = identita(percorso);
    if (id) {
        for (auto it = voci.begin(); it != voci.end(); ++it) {
            if (it->percorso == percorso && it->identita == *id) {
                voci.splice(voci.begin(), voci, it);
                return voci.front().modulo;
            }
        }
    }

    ErroreModulo errore;
    std::optional<Modulo> letto = LeggiModuloDaFile(percorso, &errore);
    const QString titolo = platform::UserSettings::Applicazione;
    if (!letto) {
        switch (errore.tipo) {
        case ErroreModulo::Tipo::NonRiconosciuto:
            platform::msgBox(platform::MsgIcon::Exclamation, titolo, QStringLiteral("File non riconosciuto"));
            return nullptr;
        case ErroreModulo::Tipo::Accesso: {
            const bool negato = QFile::exists(percorso) && !QFileInfo(percorso).isReadable();
            throw ErroreStampa(negato ? 70 : 75);
        }
        default:
            platform::msgBox(platform::MsgIcon::Exclamation, titolo,
                             QDir::toNativeSeparators(percorso) + QLatin1Char('\n') + errore.testo);
            return nullptr;
        }
    }
    auto modulo = std::make_shared<const Modulo>(std::move(*letto));
    if (!id)
        return modulo; // no identity to check a later call against: not kept
    for (auto it = voci.begin(); it != voci.end(); ++it) {
        if (it->percorso == percorso) {
            voci.erase(it);
            break;
        }
    }
    voci.push_front({percorso, *id, modulo});
    if (voci.size() > ModuliInCache)
        voci.pop_back();
    return modulo;
}

// ---- Pictures, decoded once per source ------------------------------------------------------------------

struct ImmagineDecodificata
{
    QImage immagine;
    // An embedded picture's layout bytes, held so that their address, which its key names, cannot be
    // taken by other bytes while the entry lives.
    QByteArray contenutoModulo;
};

// Decoded pictures by source; cost in KiB, at most 64 MiB of pixels kept.
QCache<QString, ImmagineDecodificata>& cacheImmagini()
{
    static QCache<QString, ImmagineDecodificata> cache(64 * 1024);
    return cache;
}

QImage caricaImmagine(const QString& file)
{
    QImage immagine;
    if (!immagine.load(file))
        throw ErroreStampa(ErroreStampa::ImmagineNonValida);
    return immagine;
}

// The picture of a picture object of `modulo`: empty when it names none; ErroreStampa when it cannot be
// had. A picture file is known by its identity; an embedded copy by the layout bytes it lies in (the
// same bytes, shared by every copy of a layout read once) and its range, so a layout drawn again from
// memory or from the file cache decodes none of its pictures again.
QImage immagineOggetto(OggettoModulo& oggetto, const Modulo& modulo)
{
    const QString designato = TrimSpazi(oggetto.PathImmagine);
    if (designato.isEmpty())
        return {};

    QString chiave;
    const QByteArray& contenuto = modulo.Contenuto;
    bool incorporata = false;
    if (FileExists(designato)) {
        if (const std::optional<IdentitaFile> id = identita(designato))
            chiave = QStringLiteral("F|") + designato + QLatin1Char('|') + id->chiave();
    } else if (!contenuto.isEmpty() && contenuto.capacity() > 0) { // bytes of its own, not raw data
        incorporata = true;
        chiave = QStringLiteral("M|%1|%2|%3|%4")
                     .arg(quintptr(contenuto.constData()), 0, 16)
                     .arg(contenuto.size())
                     .arg(oggetto.InizioImmagine)
                     .arg(oggetto.LunghezzaImmagine);
    }
    auto& cache = cacheImmagini();
    if (!chiave.isEmpty()) {
        if (const ImmagineDecodificata* trovata = cache.object(chiave))
            return trovata->immagine;
    }

    const QString file = ExtractEmbeddedImage(oggetto, contenuto);
    QImage immagine;
    try {
        immagine = caricaImmagine(file);
    } catch (const ErroreStampa&) {
        if (file != designato)
            QFile::remove(file);
        throw;
    }
    // The copy served its purpose once loaded; a run of labels would otherwise leave one per label.
    if (file != designato)
        QFile::remove(file);
    if (!chiave.isEmpty()) {
        const qsizetype kib = std::max<qsizetype>(1, immagine.sizeInBytes() / 1024);
        cache.insert(chiave, new ImmagineDecodificata{immagine, incorporata ? contenuto : QByteArray()}, kib);
    }
    return immagine;
}

} // namespace

std::optional<ImmagineRifiutata> ImmagineNonStampabile(const Modulo& modulo)
{
    for (const OggettoModulo& designato : modulo.Oggetti) {
        if (designato.Shape != FormaModulo::Immagine)
            continue;
        OggettoModulo o = designato;
        try {
            immagineOggetto(o, modulo);
        } catch (const ErroreStampa& e) {
            return ImmagineRifiutata{TrimSpazi(designato.PathImmagine), e};
        }
    }
    return std::nullopt;
}

namespace {

// ---- The skipping rule for failing steps ----------------------------------------------------------------

class PassiModulo
{
public:
    // `saltati` counts the steps skipped, from 0: a plain text forgets the failure it shows, never
    // that the label misses something.
    explicit PassiModulo(qint32& saltati)
        : saltati_(saltati)
    {
        saltati_ = 0;
    }

    // Runs one step. Before the first plain text its failure ends the layout and reaches the caller;
    // afterwards it is remembered, counted, and the next step runs.
    template <typename Passo>
    void esegui(Passo&& passo)
    {
        try {
            passo();
        } catch (const ErroreStampa& e) {
            if (!salta_)
                throw;
            ricordato_ = e;
            ++saltati_;
        }
    }

    // A plain text object has been reached: failures are skipped from here on, and one remembered so far
    // is forgotten.
    void testoSemplice()
    {
        salta_ = true;
        ricordato_.reset();
    }

    const std::optional<ErroreStampa>& ricordato() const { return ricordato_; }

private:
    qint32& saltati_;
    bool salta_ = false;
    std::optional<ErroreStampa> ricordato_;
};

const std::array<QString, DatiEtichetta::NumeroSlot>& segnaposti()
{
    static const std::array<QString, DatiEtichetta::NumeroSlot> tutti = [] {
        std::array<QString, DatiEtichetta::NumeroSlot> s;
        for (int nn = 0; nn < DatiEtichetta::NumeroSlot; ++nn)
            s[std::size_t(nn)] = QStringLiteral("<%1>").arg(nn, 2, 10, QLatin1Char('0'));
        return s;
    }();
    return tutti;
}

} // namespace

// ---- Placeholders ------------------------------------------------------------------------------------------

void SegnaSegnaposti(const QString& testo, std::bitset<DatiEtichetta::NumeroSlot>& presenti)
{
    const qsizetype n = testo.size();
    for (qsizetype i = testo.indexOf(QLatin1Char('<')); i >= 0 && i + 3 < n;
         i = testo.indexOf(QLatin1Char('<'), i + 1)) {
        const char16_t decine = testo.at(i + 1).unicode();
        const char16_t unita = testo.at(i + 2).unicode();
        if (decine >= u'0' && decine <= u'9' && unita >= u'0' && unita <= u'9' && testo.at(i + 3) == QLatin1Char('>'))
            presenti.set(std::size_t((decine - u'0') * 10 + (unita - u'0')));
    }
}

QString EspandiVarEtichetta(const QString& testo, const DatiEtichetta& dati)
{
    std::bitset<DatiEtichetta::NumeroSlot> presenti;
    SegnaSegnaposti(testo, presenti);
    if (presenti.none())
        return testo;
    QString risultato = testo;
    const auto& tutti = segnaposti();
    for (int nn = 0; nn < DatiEtichetta::NumeroSlot; ++nn) {
        if (!presenti.test(std::size_t(nn)))
            continue;
        const qsizetype pos = risultato.indexOf(tutti[std::size_t(nn)]);
        if (pos < 0)
            continue;
        risultato.replace(pos, 4, dati[nn]);
        // The value, or the value with its neighbours, may hold placeholders of the slots still to come.
        SegnaSegnaposti(risultato, presenti);
    }
    return risultato;
}

// ---- Embedded pictures ---------------------------------------------------------------------------------------

QString ExtractEmbeddedImage(OggettoModulo& oggetto, const QByteArray& contenutoModulo)
{
    const QString designato = TrimSpazi(oggetto.PathImmagine);
    if (designato.isEmpty())
        return {};
    if (FileExists(designato))
        return designato;

    if (oggetto.InizioImmagine == 0)
        oggetto.InizioImmagine = 1;
    const std::optional<QByteArray> bytes = ImmagineIncorporata(contenutoModulo, oggetto);
    if (!bytes)
        throw ErroreStampa(ErroreStampa::ArgomentoNonValido);

    // The name comes from the layout file: it must stay a plain name inside the temporary folder.
    QString base = platform::TagliaTesto(GetFileBaseName(designato), 100);
    if (base.isEmpty() || base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\')) || base.contains(QChar(0))
        || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("immagine");
    QTemporaryFile file(GetTempDir() + base + QStringLiteral("-XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        throw ErroreStampa(75);
    if (file.write(*bytes) != bytes->size() || !file.flush()) {
        file.remove();
        throw ErroreStampa(75);
    }
    file.close();
    return file.fileName();
}

// ---- Barcode symbols as pictures -------------------------------------------------------------------------------

OggettoBarcode::OggettoBarcode(SimboloBarcode simbolo)
    : simbolo_(std::move(simbolo))
{
}

bool OggettoBarcode::vuota() const
{
    return simbolo_.barre.isEmpty() || simbolo_.dimensione.isEmpty();
}

float OggettoBarcode::Height() const
{
    return static_cast<float>(simbolo_.dimensione.height());
}

float OggettoBarcode::Width() const
{
    return static_cast<float>(simbolo_.dimensione.width());
}

void OggettoBarcode::disegna(QPainter& painter, const QRectF& rettangolo) const
{
    if (vuota())
        return;
    painter.save();
    painter.translate(rettangolo.topLeft());
    painter.scale(rettangolo.width() / simbolo_.dimensione.width(), rettangolo.height() / simbolo_.dimensione.height());
    DisegnaSimboloBarcode(painter, simbolo_, QPointF(0, 0), 1.0);
    painter.restore();
}

// ---- Barcode fields ------------------------------------------------------------------------------------------------

namespace {

// The layout's page in millimetres, as its header gives it; empty for a layout without one.
QSizeF paginaModulo(const Modulo& modulo)
{
    const QSizeF pagina(modulo.Testata.Width / TwipsPerMm, modulo.Testata.Height / TwipsPerMm);
    return pagina.width() > 0 && pagina.height() > 0 ? pagina : QSizeF();
}

} // namespace

EsitoBarcode<SimboloBarcode> SimboloCampoBarcode(const Modulo& modulo, const OggettoModulo& campo,
                                                 const DatiEtichetta& dati)
{
    EsitoBarcode<SimboloBarcode> esito = SimboloDaCaption(
        TrimSpazi(campo.Caption), campo.Shape,
        [&dati](const QString& testo) { return EspandiVarEtichetta(testo, dati); }, Stampanti::Risoluzione());
    if (!esito.ok())
        return esito;
    ErroreBarcode fuori = ControllaSimboloNelCampo(esito.valore, QSizeF(campo.Width, campo.Height));
    if (const QSizeF pagina = paginaModulo(modulo); !fuori.presente() && !pagina.isEmpty())
        fuori = ControllaSimboloNellaPagina(esito.valore, QPointF(campo.Left, campo.Top), pagina);
    if (fuori.presente())
        return EsitoBarcode<SimboloBarcode>::fallito(fuori.codice, fuori.descrizione);
    return esito;
}

// ---- The checks of a layout ---------------------------------------------------------------------------------------

namespace {

// What decides a barcode field's symbol: its kind, its caption and every slot its filling can reach (a
// value may hold placeholders of further slots).
QString chiaveBarcode(qint16 forma, const QString& caption, const DatiEtichetta& dati)
{
    std::bitset<DatiEtichetta::NumeroSlot> raggiunti;
    SegnaSegnaposti(caption, raggiunti);
    std::bitset<DatiEtichetta::NumeroSlot> letti;
    while (raggiunti != letti) {
        for (int n = 0; n < DatiEtichetta::NumeroSlot; ++n) {
            if (raggiunti.test(std::size_t(n)) && !letti.test(std::size_t(n))) {
                letti.set(std::size_t(n));
                SegnaSegnaposti(dati[n], raggiunti);
            }
        }
    }
    QString chiave = QString::number(forma) + QChar(0) + caption;
    for (int n = 0; n < DatiEtichetta::NumeroSlot; ++n) {
        if (raggiunti.test(std::size_t(n)))
            chiave += QChar(0) + QString::number(n) + QChar(1) + dati[n];
    }
    return chiave;
}

bool campoBarcode(const OggettoModulo& o)
{
    return (o.Shape == FormaModulo::Testo || o.Shape == FormaModulo::TestoVerticale)
           && CaptionDiBarcode(TrimSpazi(o.Caption));
}

// Whether the engine leaves ink of the object on a label, whatever the data: a text with a caption, a
// picture object that names a picture, a shape or line of some extent in a visible line. A kind the
// designer does not make, a picture object naming none, a blank caption, a line in the transparent
// style or one of no length draw nothing (PrintModulo).
bool stampaQualcosa(const OggettoModulo& o)
{
    const bool tratto = o.BorderStyle != StileTrasparente;
    switch (o.Shape) {
    case FormaModulo::Testo:
    case FormaModulo::TestoVerticale:
        return !TrimSpazi(o.Caption).isEmpty();
    case FormaModulo::Immagine:
        return !TrimSpazi(o.PathImmagine).isEmpty();
    case FormaModulo::Rettangolo:
    case FormaModulo::Cerchio:
    case FormaModulo::RettangoloArrotondato:
        return tratto && (o.Width != 0 || o.Height != 0);
    case FormaModulo::LineaOrizzontale:
        return tratto && o.Width != 0;
    case FormaModulo::LineaVerticale:
        return tratto && o.Height != 0;
    default:
        return false;
    }
}

// An object as the operator finds it in the designer: its kind, and a text's caption as designed.
QString descriviOggetto(const OggettoModulo& o)
{
    switch (o.Shape) {
    case FormaModulo::Rettangolo:
        return QStringLiteral("rettangolo");
    case FormaModulo::Cerchio:
        return QStringLiteral("cerchio");
    case FormaModulo::RettangoloArrotondato:
        return QStringLiteral("rettangolo arrotondato");
    case FormaModulo::Testo:
        return QStringLiteral("testo \"%1\"").arg(TrimSpazi(o.Caption));
    case FormaModulo::TestoVerticale:
        return QStringLiteral("testo verticale \"%1\"").arg(TrimSpazi(o.Caption));
    case FormaModulo::Immagine:
        return QStringLiteral("immagine %1").arg(QDir::toNativeSeparators(TrimSpazi(o.PathImmagine)));
    case FormaModulo::LineaOrizzontale:
        return QStringLiteral("linea orizzontale");
    case FormaModulo::LineaVerticale:
        return QStringLiteral("linea verticale");
    default:
        return QStringLiteral("tipo %1").arg(o.Shape);
    }
}

} // namespace

std::optional<BarcodeRifiutato> BarcodeNonStampabile(const Modulo& modulo, const DatiEtichetta& dati,
                                                     BarcodeVerificati* verificati)
{
    // The symbols as the current printer prints them: their modules fitted to its dots.
    const int dpi = Stampanti::Risoluzione();
    for (const OggettoModulo& o : modulo.Oggetti) {
        if (!campoBarcode(o))
            continue;
        const QString caption = TrimSpazi(o.Caption);
        QString chiave;
        if (verificati) {
            chiave = chiaveBarcode(o.Shape, caption, dati) + QChar(0) + QString::number(dpi);
            if (verificati->contains(chiave))
                continue;
        }
        const EsitoBarcode<SimboloBarcode> simbolo = SimboloCampoBarcode(modulo, o, dati);
        if (!simbolo.ok())
            return BarcodeRifiutato{caption, simbolo.errore};
        if (verificati)
            verificati->insert(chiave);
    }
    return std::nullopt;
}

std::optional<qsizetype> OggettoFuoriPagina(const Modulo& modulo)
{
    const QSizeF pagina = paginaModulo(modulo);
    if (pagina.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < modulo.Oggetti.size(); ++i) {
        const OggettoModulo& o = modulo.Oggetti.at(i);
        // What prints nothing is lost nowhere.
        if (campoBarcode(o) || !stampaQualcosa(o))
            continue;
        // A line has no extent across itself: it is off only when it lies beyond an edge, not on it. A box
        // of negative width or height reaches back from its corner.
        const auto [sinistra, destra] = std::minmax({o.Left, o.Left + o.Width});
        const auto [alto, basso] = std::minmax({o.Top, o.Top + o.Height});
        if (sinistra > pagina.width() || alto > pagina.height() || destra < 0 || basso < 0)
            return i;
    }
    return std::nullopt;
}

QString ModuloNonStampabile(const QString& nome, const Modulo& modulo)
{
    if (const std::optional<ImmagineRifiutata> immagine = ImmagineNonStampabile(modulo)) {
        return QStringLiteral("L'etichetta %1 non può stampare l'immagine %2:\n%3- %4")
            .arg(nome, QDir::toNativeSeparators(immagine->percorso), QString::number(immagine->errore.numero()),
                 immagine->errore.descrizione());
    }
    if (const std::optional<qsizetype> fuori = OggettoFuoriPagina(modulo)) {
        const QSizeF pagina = paginaModulo(modulo);
        return QStringLiteral("L'etichetta %1 non può stampare l'oggetto %2 (%3): sta tutto fuori dalla pagina di "
                              "%4 x %5 mm")
            .arg(nome, QString::number(*fuori + 1), descriviOggetto(modulo.Oggetti.at(*fuori)),
                 MillimetriTesto(pagina.width()), MillimetriTesto(pagina.height()));
    }
    return {};
}

QString BarcodeModuloNonStampabile(const QString& nome, const Modulo& modulo, const DatiEtichetta& dati,
                                   BarcodeVerificati* verificati)
{
    const std::optional<BarcodeRifiutato> barcode = BarcodeNonStampabile(modulo, dati, verificati);
    return barcode ? TestoBarcodeRifiutato(nome, *barcode) : QString();
}

namespace {

// Whether the engine draws `carattere` in `font`, or in a font it falls back on, with a glyph of its own. It
// does not in two ways. Its script has a font, but neither that font nor any it falls back on has the
// character: laid out, its glyph is 0, the empty box a font draws for what it lacks. Or no installed font
// can shape its script at all (Devanagari, Bengali, Tamil, Khmer, Syriac without their fonts): the engine
// then draws every character of that script, and those around it, as filled boxes of its own, whose glyphs
// are not 0; QFontMetrics::inFontUcs4 asks the font the engine takes for the character's script, with every
// font it falls back on, and is false for both. A default-ignorable character (a variation selector) that
// no font has is shown as nothing, so for it only a glyph 0 counts.
// The answers are kept per font and character: a run checks the same few texts for every pallet.
bool carattereDisegnabile(const QFont& font, char32_t carattere)
{
    static QMutex guardia;
    static QHash<QString, bool> risposte;
    const QString chiave = font.key() + QChar(0) + QString::number(carattere);
    const QMutexLocker blocco(&guardia);
    if (const auto trovata = risposte.constFind(chiave); trovata != risposte.constEnd())
        return *trovata;
    QTextLayout disposizione(QString::fromUcs4(&carattere, 1), font);
    disposizione.beginLayout();
    disposizione.createLine();
    disposizione.endLayout();
    bool disegnabile = true;
    for (const QGlyphRun& tratto : disposizione.glyphRuns()) {
        const QList<quint32> glifi = tratto.glyphIndexes();
        if (std::find(glifi.cbegin(), glifi.cend(), 0u) != glifi.cend())
            disegnabile = false;
    }
    if (disegnabile && !u_hasBinaryProperty(UChar32(carattere), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        disegnabile = QFontMetrics(font).inFontUcs4(carattere);
    risposte.insert(chiave, disegnabile);
    return disegnabile;
}

// Whether a character prints ink at all: blanks, line ends and other controls, and format marks draw
// nothing, so no font needs them.
bool senzaInchiostro(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<TestoRifiutato> TestoNonStampabile(const Modulo& modulo, const DatiEtichetta& dati)
{
    for (qsizetype i = 0; i < modulo.Oggetti.size(); ++i) {
        const OggettoModulo& o = modulo.Oggetti.at(i);
        if ((o.Shape != FormaModulo::Testo && o.Shape != FormaModulo::TestoVerticale) || campoBarcode(o))
            continue;
        // The text as disegnaTesto draws it.
        const QString testo = TrimSpazi(
            platform::TagliaTesto(EspandiVarEtichetta(TrimSpazi(o.Caption), dati), ModuloFile::LarghezzaCaption));
        QFont font(TrimSpazi(o.FontName));
        font.setBold(o.FontBold);
        font.setItalic(o.FontItalic);
        for (const char32_t c : testo.toUcs4()) {
            // The station's fonts draw every printable ASCII character.
            if (c < 0x80 || senzaInchiostro(c))
                continue;
            if (!carattereDisegnabile(font, c))
                return TestoRifiutato{i, c};
        }
    }
    return std::nullopt;
}

QString TestoModuloNonStampabile(const QString& nome, const Modulo& modulo, const DatiEtichetta& dati)
{
    const std::optional<TestoRifiutato> testo = TestoNonStampabile(modulo, dati);
    if (!testo)
        return {};
    return QStringLiteral("L'etichetta %1 non può stampare il carattere \"%2\" (%3) nell'oggetto %4 (%5): nessun "
                          "carattere installato lo disegna, e al suo posto si stamperebbe un riquadro vuoto.")
        .arg(nome, QString::fromUcs4(&testo->carattere, 1), CodiceCarattere(testo->carattere),
             QString::number(testo->oggetto + 1), descriviOggetto(modulo.Oggetti.at(testo->oggetto)));
}

QString TestoBarcodeRifiutato(const QString& nome, const BarcodeRifiutato& barcode)
{
    return QStringLiteral("L'etichetta %1 non può stampare il codice a barre %2:\n%3- %4")
        .arg(nome, barcode.caption, QString::number(barcode.errore.numero()), barcode.errore.descrizione);
}

// ---- The layout ---------------------------------------------------------------------------------------------------

void LumoPrint::PrintModuloDaFileCfg(const QString& sFileLpp, const DatiEtichetta& dati)
{
    QList<std::shared_ptr<OggettoImmagine>> immagini;
    PrintModuloDaFileCfg(sFileLpp, dati, immagini);
}

void LumoPrint::PrintModuloDaFileCfg(const QString& sFileLpp, const DatiEtichetta& dati,
                                     QList<std::shared_ptr<OggettoImmagine>>& ObjImg)
{
    passiSaltati_ = 0;
    if (!FileExists(sFileLpp))
        return;
    // Held for the drawing: the cache may let go of it meanwhile.
    const std::shared_ptr<const Modulo> modulo = moduloDaFile(sFileLpp);
    if (!modulo)
        return;
    PrintModulo(*modulo, dati, ObjImg);
}

void LumoPrint::PrintModulo(const Modulo& modulo, const DatiEtichetta& dati)
{
    QList<std::shared_ptr<OggettoImmagine>> immagini;
    PrintModulo(modulo, dati, immagini);
}

// The printer itself, in both modes: the layout was designed on this orientation and, on a user-defined
// paper size (256), on this page width and height.
void LumoPrint::AdattaStampante(const TestataModulo& testata)
{
    if (Stampanti::Orientation() != testata.Orientation)
        setOrientation(testata.Orientation);
    if (Stampanti::PaperSize() == 256) {
        if (static_cast<float>(Stampanti::Width()) != testata.Width)
            Stampanti::setWidth(comeIntero32(ValoreComando(testata.Width)));
        if (static_cast<float>(Stampanti::Height()) != testata.Height)
            Stampanti::setHeight(comeIntero32(ValoreComando(testata.Height)));
    }
}

namespace {

// The object's line: colour, width, style.
void impostaTratto(LumoPrint& stampa, PassiModulo& passi, const OggettoModulo& o)
{
    passi.esegui([&] { stampa.setForeColor(o.BorderColor); });
    passi.esegui([&] { stampa.setDrawWidth(o.BorderWidth); });
    passi.esegui([&] { stampa.setDrawStyle(o.BorderStyle); });
}

// A text object's caption: a barcode field is drawn here as its symbol and leaves no text; a plain text
// gets its placeholders filled, and from it on a failing step is skipped.
void preparaCaption(LumoPrint& stampa, PassiModulo& passi, OggettoModulo& o, const Modulo& modulo,
                    const DatiEtichetta& dati)
{
    const QString caption = TrimSpazi(o.Caption);
    if (CaptionDiBarcode(caption)) {
        passi.esegui([&] {
            EsitoBarcode<SimboloBarcode> esito = SimboloCampoBarcode(modulo, o, dati);
            if (!esito.ok())
                throw ErroreStampa(esito.errore.numero(), esito.errore.descrizione);
            auto simbolo = std::make_shared<OggettoBarcode>(std::move(esito.valore));
            stampa.PrintPicture(o.Left, o.Top, simbolo, simbolo->Height(), simbolo->Width());
        });
        o.Caption.clear();
    } else {
        passi.testoSemplice();
        o.Caption = platform::TagliaTesto(EspandiVarEtichetta(caption, dati), ModuloFile::LarghezzaCaption);
    }
}

// A text object's caption in its font; vertical text at (Left, Top + Height), turned by 90 degrees.
void disegnaTesto(LumoPrint& stampa, PassiModulo& passi, const OggettoModulo& o)
{
    passi.esegui([&] { stampa.setFontName(TrimSpazi(o.FontName)); });
    passi.esegui([&] { stampa.setFontSize(comeIntero16(ValoreComando(o.FontSize))); });
    passi.esegui([&] { stampa.setFontBold(o.FontBold); });
    passi.esegui([&] { stampa.setFontItalic(o.FontItalic); });
    passi.esegui([&] { stampa.setFontUnderLine(o.FontUnderline); });
    const QString testoOggetto = TrimSpazi(o.Caption);
    if (o.Shape == FormaModulo::Testo)
        stampa.PrintLeft(o.Left, o.Top, testoOggetto, 0.0f, 0);
    else
        passi.esegui([&] { stampa.PrintRuotato(o.Left, o.Top + o.Height, 90, testoOggetto); });
}

// A picture object, stretched over its box, as element `indice` of ObjImg.
void disegnaImmagine(LumoPrint& stampa, PassiModulo& passi, OggettoModulo& o, const Modulo& modulo,
                     QList<std::shared_ptr<OggettoImmagine>>& ObjImg, qsizetype indice)
{
    while (ObjImg.size() <= indice)
        ObjImg.append(std::make_shared<OggettoImmagine>());
    // A new element each time: a page recorded earlier keeps the picture it was drawn with.
    auto elemento = std::make_shared<OggettoImmagine>();
    ObjImg[indice] = elemento;
    passi.esegui([&] { elemento->setPicture(immagineOggetto(o, modulo)); });
    // No picture (none designed, or one that failed to load): nothing to draw.
    if (!elemento->vuota())
        stampa.PrintPicture(o.Left, o.Top, elemento, o.Height, o.Width);
}

// A shape or a line in the line set for it.
void disegnaForma(LumoPrint& stampa, const OggettoModulo& o)
{
    switch (o.Shape) {
    case FormaModulo::Rettangolo:
        stampa.PrintShape(o.Left, o.Top, o.Width, o.Height, 0.0f);
        break;
    case FormaModulo::Cerchio:
        stampa.PrintShape(o.Left, o.Top, o.Width, o.Height, o.Width / 2.0f);
        break;
    case FormaModulo::RettangoloArrotondato:
        stampa.PrintShape(o.Left, o.Top, o.Width, o.Height, 1.0f);
        break;
    case FormaModulo::LineaOrizzontale:
        stampa.PrintShape(o.Left, o.Top, o.Width, 0.0f, 0.0f);
        break;
    case FormaModulo::LineaVerticale:
        stampa.PrintShape(o.Left, o.Top, 0.0f, o.Height, 0.0f);
        break;
    default:
        break; // not a kind the designer makes: nothing drawn
    }
}

} // namespace

void LumoPrint::PrintModulo(const Modulo& modulo, const DatiEtichetta& dati,
                            QList<std::shared_ptr<OggettoImmagine>>& ObjImg)
{
    passiSaltati_ = 0;
    AdattaStampante(modulo.Testata);
    // A preview shows the page its layout asked for, whatever its printer list does to the printer.
    if (registrazione_)
        paginaModulo_ = modulo.Testata;
    PassiModulo passi(passiSaltati_);
    qsizetype indiceImmagine = 0;
    for (const OggettoModulo& designato : modulo.Oggetti) {
        OggettoModulo o = designato;
        impostaTratto(*this, passi, o);
        switch (o.Shape) {
        case FormaModulo::Testo:
        case FormaModulo::TestoVerticale:
            preparaCaption(*this, passi, o, modulo, dati);
            disegnaTesto(*this, passi, o);
            break;
        case FormaModulo::Immagine:
            disegnaImmagine(*this, passi, o, modulo, ObjImg, indiceImmagine++);
            break;
        default:
            disegnaForma(*this, o);
            break;
        }
        if (UltimoErrore() != 0)
            break;
    }

    if (passi.ricordato())
        MostraErroreRoutine(QStringLiteral("LumoPrint.PrintModulo"), *passi.ricordato());
}
