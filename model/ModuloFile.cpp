#include "ModuloFile.h"

#include "model/FormatoNumeri.h"
#include "model/Testo.h"
#include "platform/Cp1252.h"
#include "platform/SalvaFile.h"
#include "platform/TaglioTesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Tipo = ErroreModulo::Tipo;

using ModuloFile::DimensioneMassima;

// Field offsets inside the header and inside a record.
namespace T {
constexpr int NumOggetti = 16, Orientation = 18, PaperSize = 20, Width = 22, Height = 26;
}
namespace O {
constexpr int Shape = 0, Caption = 2, PathImmagine = 257, BorderColor = 512, BorderStyle = 516, BorderWidth = 518,
              FontSize = 520, FontName = 524, FontBold = 574, FontItalic = 576, FontUnderline = 578, Riservato = 580,
              Left = 582, Top = 586, Width = 590, Height = 594, InizioImmagine = 598, LunghezzaImmagine = 602;
}

void imposta(ErroreModulo* errore, Tipo tipo, const QString& testo)
{
    if (errore)
        *errore = ErroreModulo{tipo, testo};
}

// ---- reading -------------------------------------------------------------------------------------

qint16 leggiInt16(const char* p)
{
    return qFromLittleEndian<qint16>(p);
}
qint32 leggiInt32(const char* p)
{
    return qFromLittleEndian<qint32>(p);
}
float leggiFloat(const char* p)
{
    return std::bit_cast<float>(qFromLittleEndian<quint32>(p));
}
bool leggiBool16(const char* p)
{
    return leggiInt16(p) != 0;
} // written -1; any other non-zero is true too

// A fixed-width text without the spaces that pad it (and any the writer was given at either end).
QString leggiTesto(const char* p, qsizetype larghezza)
{
    return TrimSpazi(platform::cp1252::decode(p, larghezza));
}

OggettoModulo leggiOggetto(const char* r)
{
    OggettoModulo o;
    o.Shape = leggiInt16(r + O::Shape);
    o.Caption = leggiTesto(r + O::Caption, ModuloFile::LarghezzaCaption);
    o.PathImmagine = leggiTesto(r + O::PathImmagine, ModuloFile::LarghezzaPathImmagine);
    o.BorderColor = leggiInt32(r + O::BorderColor);
    o.BorderStyle = leggiInt16(r + O::BorderStyle);
    o.BorderWidth = leggiInt16(r + O::BorderWidth);
    o.FontSize = leggiFloat(r + O::FontSize);
    o.FontName = leggiTesto(r + O::FontName, ModuloFile::LarghezzaFontName);
    o.FontBold = leggiBool16(r + O::FontBold);
    o.FontItalic = leggiBool16(r + O::FontItalic);
    o.FontUnderline = leggiBool16(r + O::FontUnderline);
    o.Riservato = leggiInt16(r + O::Riservato);
    o.Left = leggiFloat(r + O::Left);
    o.Top = leggiFloat(r + O::Top);
    o.Width = leggiFloat(r + O::Width);
    o.Height = leggiFloat(r + O::Height);
    o.InizioImmagine = leggiInt32(r + O::InizioImmagine);
    o.LunghezzaImmagine = leggiInt32(r + O::LunghezzaImmagine);
    return o;
}

// The 0-based offset of a record's embedded picture in a file of `dimensione` bytes, when the whole
// picture lies inside it. Worked out in 64 bits, so no stored int32 can overflow it.
std::optional<qint64> inizioImmagine(qint64 dimensione, const OggettoModulo& oggetto)
{
    qint64 inizio = oggetto.InizioImmagine;
    const qint64 lunghezza = oggetto.LunghezzaImmagine;
    if (inizio == 0)
        inizio = 1;
    if (inizio < 1 || lunghezza < 0 || inizio - 1 + lunghezza > dimensione)
        return std::nullopt;
    return inizio - 1;
}

bool haFirma(const QByteArray& dati)
{
    return dati.size() >= 16 && std::memcmp(dati.constData(), ModuloFile::Firma, 16) == 0;
}

// Largest place or size of an object, in millimetres: far beyond any paper.
constexpr float MisuraMassimaMm = 100000.0f;

bool misuraValida(float v)
{
    return std::isfinite(v) && std::fabs(v) <= MisuraMassimaMm;
}

QString danneggiato(const QString& motivo)
{
    return QStringLiteral("Il file del modulo è danneggiato: %1.").arg(motivo);
}

QString troppoGrande()
{
    return QStringLiteral("Il file del modulo è troppo grande.");
}

// The values below are those the designer never writes and the print engine refuses, with error 380,
// only once it is drawing the label: by then a run has archived the pallet.

bool formaConosciuta(qint16 forma)
{
    switch (forma) {
    case FormaModulo::Rettangolo:
    case FormaModulo::Cerchio:
    case FormaModulo::RettangoloArrotondato:
    case FormaModulo::Testo:
    case FormaModulo::TestoVerticale:
    case FormaModulo::Immagine:
    case FormaModulo::LineaOrizzontale:
    case FormaModulo::LineaVerticale:
        return true;
    default:
        return false;
    }
}

bool testo(qint16 forma)
{
    return forma == FormaModulo::Testo || forma == FormaModulo::TestoVerticale;
}

// A value of the file's single precision as a message writes it: the shortest decimal that gives back the
// same value (0.1 rather than 0.100000001490116), with the regional decimal separator and no exponent.
QString testoValoreFile(float valore)
{
    char cifre[32];
    const auto scritto = std::to_chars(cifre, cifre + sizeof cifre, valore);
    double decimale = valore;
    if (scritto.ec == std::errc())
        std::from_chars(cifre, scritto.ptr, decimale);
    return TestoNumeroRegionale(decimale);
}

// Why a record cannot be printed as it stands, "" when it can. The engine sets every object's pen,
// whatever its kind (pictures and texts too), but the font of text objects only, and it rounds the font
// size to whole points as it sets it.
QString valoriNonValidi(const OggettoModulo& o, qsizetype numero)
{
    if (o.BorderWidth < ModuloFile::SpessoreBordoMinimo)
        return QStringLiteral("lo spessore del bordo dell'oggetto %1 (%2) non è valido").arg(numero).arg(o.BorderWidth);
    if (o.BorderStyle < ModuloFile::StileBordoMinimo || o.BorderStyle > ModuloFile::StileBordoMassimo)
        return QStringLiteral("lo stile del bordo dell'oggetto %1 (%2) non è valido").arg(numero).arg(o.BorderStyle);
    if (testo(o.Shape)) {
        const qint64 punti = ArrotondaPari(o.FontSize);
        if (punti < 1 || o.FontSize > ModuloFile::PuntiCarattereMassimi)
            return QStringLiteral("la dimensione del carattere dell'oggetto %1 (%2) non è valida")
                .arg(numero)
                .arg(testoValoreFile(o.FontSize));
    }
    return {};
}

// ---- writing -------------------------------------------------------------------------------------

void scriviInt16(QByteArray& out, qint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void scriviInt32(QByteArray& out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void scriviFloat(QByteArray& out, float v)
{
    scriviInt32(out, std::bit_cast<qint32>(v));
}
void scriviBool16(QByteArray& out, bool v)
{
    scriviInt16(out, v ? -1 : 0);
}

void scriviTesto(QByteArray& out, const QString& testo, qsizetype larghezza)
{
    // At most one byte per UTF-16 unit: the text cut to the width fits it, blanks fill the rest.
    const QByteArray b = platform::cp1252::encode(platform::TagliaTesto(testo, larghezza));
    out.append(b);
    out.append(larghezza - b.size(), ' ');
}

void scriviOggetto(QByteArray& out, const OggettoModulo& o, qint32 inizio, qint32 lunghezza)
{
    scriviInt16(out, o.Shape);
    scriviTesto(out, o.Caption, ModuloFile::LarghezzaCaption);
    scriviTesto(out, o.PathImmagine, ModuloFile::LarghezzaPathImmagine);
    scriviInt32(out, o.BorderColor);
    scriviInt16(out, o.BorderStyle);
    scriviInt16(out, o.BorderWidth);
    scriviFloat(out, o.FontSize);
    scriviTesto(out, o.FontName, ModuloFile::LarghezzaFontName);
    scriviBool16(out, o.FontBold);
    scriviBool16(out, o.FontItalic);
    scriviBool16(out, o.FontUnderline);
    scriviInt16(out, 0); // Riservato
    scriviFloat(out, o.Left);
    scriviFloat(out, o.Top);
    scriviFloat(out, o.Width);
    scriviFloat(out, o.Height);
    scriviInt32(out, inizio);
    scriviInt32(out, lunghezza);
}

QString immaginiTroppoGrandi()
{
    return QStringLiteral("Le immagini del modulo sono troppo grandi per un file di modulo.");
}

// The picture of a picture object as it is on disk now: nothing for a missing file (or a folder), the
// whole file otherwise. A file that exists but cannot be read fails the save rather than storing a
// picture shorter than the file.
bool leggiImmagineDaDisco(const QString& percorso, qint64 spazio, QByteArray& bytes, ErroreModulo* errore)
{
    bytes.clear();
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return true;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        imposta(errore, Tipo::Accesso,
                QStringLiteral("Impossibile leggere l'immagine \"%1\" (%2).")
                    .arg(QDir::toNativeSeparators(percorso), f.errorString()));
        return false;
    }
    if (f.size() > spazio) {
        imposta(errore, Tipo::NonScrivibile, immaginiTroppoGrandi());
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        imposta(errore, Tipo::Accesso,
                QStringLiteral("Impossibile leggere l'immagine \"%1\" (%2).")
                    .arg(QDir::toNativeSeparators(percorso), f.errorString()));
        return false;
    }
    return true;
}

} // namespace

// ---- public --------------------------------------------------------------------------------------

std::optional<QByteArray> ImmagineIncorporata(const QByteArray& contenuto, const OggettoModulo& oggetto)
{
    const auto inizio = inizioImmagine(contenuto.size(), oggetto);
    if (!inizio)
        return std::nullopt;
    return contenuto.mid(*inizio, oggetto.LunghezzaImmagine);
}

std::optional<QByteArray> Modulo::immagine(qsizetype indice) const
{
    if (indice < 0 || indice >= Oggetti.size())
        return std::nullopt;
    return ImmagineIncorporata(Contenuto, Oggetti.at(indice));
}

std::optional<Modulo> LeggiModulo(const QByteArray& dati, ErroreModulo* errore)
{
    if (!haFirma(dati)) {
        imposta(errore, Tipo::NonRiconosciuto, QStringLiteral("File non riconosciuto"));
        return std::nullopt;
    }
    if (dati.size() > DimensioneMassima) {
        imposta(errore, Tipo::Danneggiato, troppoGrande());
        return std::nullopt;
    }
    if (dati.size() < ModuloFile::DimensioneTestata) {
        imposta(errore, Tipo::Danneggiato, danneggiato(QStringLiteral("l'intestazione è incompleta")));
        return std::nullopt;
    }

    const char* p = dati.constData();
    Modulo m;
    m.Testata.Firma = QString::fromLatin1(p, 16);
    m.Testata.NumOggetti = leggiInt16(p + T::NumOggetti);
    m.Testata.Orientation = leggiInt16(p + T::Orientation);
    m.Testata.PaperSize = leggiInt16(p + T::PaperSize);
    m.Testata.Width = leggiFloat(p + T::Width);
    m.Testata.Height = leggiFloat(p + T::Height);

    if (!std::isfinite(m.Testata.Width) || !std::isfinite(m.Testata.Height)) {
        imposta(errore, Tipo::Danneggiato, danneggiato(QStringLiteral("le dimensioni della pagina non sono valide")));
        return std::nullopt;
    }
    if (m.Testata.Orientation != 1 && m.Testata.Orientation != 2) {
        imposta(
            errore, Tipo::Danneggiato,
            danneggiato(QStringLiteral("l'orientamento della pagina (%1) non è valido").arg(m.Testata.Orientation)));
        return std::nullopt;
    }

    const qsizetype numero = m.Testata.NumOggetti;
    if (numero < 0) {
        imposta(errore, Tipo::Danneggiato,
                danneggiato(QStringLiteral("il numero di oggetti (%1) non è valido").arg(numero)));
        return std::nullopt;
    }
    // An empty label would print nothing, and the run would report it printed.
    if (numero == 0) {
        imposta(errore, Tipo::Danneggiato, danneggiato(QStringLiteral("non contiene alcun oggetto")));
        return std::nullopt;
    }
    const qsizetype completi = (dati.size() - ModuloFile::DimensioneTestata) / ModuloFile::DimensioneOggetto;
    if (numero > completi) {
        imposta(errore, Tipo::Danneggiato,
                danneggiato(QStringLiteral("dichiara %1 %2 ma ne contiene %3 %4")
                                .arg(numero)
                                .arg(numero == 1 ? QStringLiteral("oggetto") : QStringLiteral("oggetti"))
                                .arg(completi)
                                .arg(completi == 1 ? QStringLiteral("completo") : QStringLiteral("completi"))));
        return std::nullopt;
    }

    m.Oggetti.reserve(numero);
    for (qsizetype i = 0; i < numero; ++i) {
        OggettoModulo o = leggiOggetto(p + ModuloFile::DimensioneTestata + i * ModuloFile::DimensioneOggetto);
        // Every record is checked, not only pictures: the designer extracts every record's range.
        if (!inizioImmagine(dati.size(), o)) {
            imposta(errore, Tipo::Danneggiato,
                    danneggiato(QStringLiteral("l'immagine dell'oggetto %1 è fuori dal file").arg(i + 1)));
            return std::nullopt;
        }
        // Places and sizes reach the printer and the designer's page as they stand: a record that is
        // not a plain number of millimetres (NaN, infinite, kilometres) is damage, not a layout.
        if (!misuraValida(o.Left) || !misuraValida(o.Top) || !misuraValida(o.Width) || !misuraValida(o.Height)) {
            imposta(errore, Tipo::Danneggiato,
                    danneggiato(QStringLiteral("la posizione dell'oggetto %1 non è valida").arg(i + 1)));
            return std::nullopt;
        }
        // Whatever the object's kind: the designer takes every record's font.
        if (!std::isfinite(o.FontSize)) {
            imposta(errore, Tipo::Danneggiato,
                    danneggiato(QStringLiteral("la dimensione del carattere dell'oggetto %1 non è valida").arg(i + 1)));
            return std::nullopt;
        }
        if (const QString motivo = valoriNonValidi(o, i + 1); !motivo.isEmpty()) {
            imposta(errore, Tipo::Danneggiato, danneggiato(motivo));
            return std::nullopt;
        }
        m.Oggetti.append(std::move(o));
    }
    // Objects of other kinds draw nothing: with none of a kind the engine draws, the label is empty.
    if (std::none_of(m.Oggetti.cbegin(), m.Oggetti.cend(),
                     [](const OggettoModulo& o) { return formaConosciuta(o.Shape); })) {
        imposta(errore, Tipo::Danneggiato, danneggiato(QStringLiteral("nessun oggetto è di un tipo conosciuto")));
        return std::nullopt;
    }
    m.Contenuto = dati;
    if (errore)
        *errore = {};
    return m;
}

std::optional<Modulo> LeggiModuloDaFile(const QString& percorso, ErroreModulo* errore)
{
    const QString nome = QDir::toNativeSeparators(percorso);
    const QFileInfo info(percorso);
    QFile f(percorso);
    // Only plain files: a device or a pipe could be read without end.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        imposta(errore, Tipo::Accesso, QStringLiteral("Impossibile aprire il file del modulo \"%1\".").arg(nome));
        return std::nullopt;
    }
    // Told by its size before any of it is read into memory.
    if (info.size() > DimensioneMassima) {
        const bool firma = haFirma(f.read(16));
        imposta(errore, firma ? Tipo::Danneggiato : Tipo::NonRiconosciuto,
                firma ? troppoGrande() : QStringLiteral("File non riconosciuto"));
        return std::nullopt;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        imposta(errore, Tipo::Accesso,
                QStringLiteral("Impossibile leggere il file del modulo \"%1\" (%2).").arg(nome, f.errorString()));
        return std::nullopt;
    }
    return LeggiModulo(dati, errore);
}

std::optional<ImmaginiModulo> ImmaginiIncorporate(const Modulo& modulo)
{
    // Records may point at the same bytes many times over; stop before copying more than the
    // writer could ever store.
    ImmaginiModulo immagini;
    qint64 totale = 0;
    for (qsizetype i = 0; i < modulo.Oggetti.size(); ++i) {
        if (modulo.Oggetti.at(i).Shape != FormaModulo::Immagine)
            continue;
        const QByteArray figura = modulo.immagine(i).value_or(QByteArray());
        totale += figura.size();
        // The writer stores each picture once: more bytes than the file holds means shared ranges.
        if (totale > DimensioneMassima || totale > modulo.Contenuto.size())
            return std::nullopt;
        immagini.insert(i, figura);
    }
    return immagini;
}

std::optional<QByteArray> ScriviModulo(const Modulo& modulo, const ImmaginiModulo& immagini, ErroreModulo* errore)
{
    const qsizetype numero = modulo.Oggetti.size();
    if (numero > std::numeric_limits<qint16>::max()) {
        imposta(errore, Tipo::NonScrivibile,
                QStringLiteral("Il modulo ha troppi oggetti (%1): al massimo %2.")
                    .arg(numero)
                    .arg(std::numeric_limits<qint16>::max()));
        return std::nullopt;
    }

    // Gather the pictures first, so that each stored length is the length of the bytes stored.
    // The running position is the next free position; the file it makes must stay within the largest a
    // reader opens (so every stored position is an int32).
    QList<QByteArray> figure(numero);
    QList<qint32> inizi(numero, 0);
    qint64 posizione = ModuloFile::DimensioneOggetto * numero + ModuloFile::DimensioneTestata + 1;
    for (qsizetype i = 0; i < numero; ++i) {
        const OggettoModulo& o = modulo.Oggetti.at(i);
        if (o.Shape != FormaModulo::Immagine)
            continue;
        const qint64 spazio = DimensioneMassima - posizione;
        const auto data = immagini.constFind(i);
        if (data != immagini.cend())
            figure[i] = *data;
        else if (!leggiImmagineDaDisco(o.PathImmagine, spazio, figure[i], errore))
            return std::nullopt;
        if (figure[i].size() > spazio) {
            imposta(errore, Tipo::NonScrivibile, immaginiTroppoGrandi());
            return std::nullopt;
        }
        inizi[i] = static_cast<qint32>(posizione);
        posizione += figure[i].size();
    }

    QByteArray out;
    out.reserve(posizione - 1);
    out.append(ModuloFile::Firma, 16);
    scriviInt16(out, static_cast<qint16>(numero));
    scriviInt16(out, modulo.Testata.Orientation);
    scriviInt16(out, modulo.Testata.PaperSize);
    scriviFloat(out, modulo.Testata.Width);
    scriviFloat(out, modulo.Testata.Height);
    for (qsizetype i = 0; i < numero; ++i)
        scriviOggetto(out, modulo.Oggetti.at(i), inizi.at(i), static_cast<qint32>(figure.at(i).size()));
    for (const QByteArray& figura : figure)
        out.append(figura);
    if (errore)
        *errore = {};
    return out;
}

bool SalvaModulo(const QString& percorso, const Modulo& modulo, const ImmaginiModulo& immagini, ErroreModulo* errore)
{
    const std::optional<QByteArray> dati = ScriviModulo(modulo, immagini, errore);
    return dati && SalvaModuloScritto(percorso, *dati, errore);
}

bool SalvaModuloScritto(const QString& percorso, const QByteArray& dati, ErroreModulo* errore)
{
    const bool esisteva = QFileInfo::exists(percorso);
    const platform::EsitoSalvataggio esito = platform::SalvaFile(percorso, dati);
    if (!esito.riuscito()) {
        const bool sovrascrittura = esisteva && esito.fase != platform::EsitoSalvataggio::Fase::Scrittura;
        imposta(errore, sovrascrittura ? Tipo::NonSovrascrivibile : Tipo::Accesso,
                QStringLiteral("Impossibile salvare il file del modulo \"%1\" (%2).")
                    .arg(QDir::toNativeSeparators(percorso), esito.motivo));
        return false;
    }
    if (errore)
        *errore = {};
    return true;
}
