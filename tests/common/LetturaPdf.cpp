#include "LetturaPdf.h"
#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <gtest/gtest.h>

namespace letturapdf {

::testing::AssertionResult ProgrammiPresenti(std::initializer_list<const char*> programmi)
{
    for (const char* programma : programmi) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty())
            return ::testing::AssertionFailure() << programma << " is missing: run scripts/setup.sh";
    }
    return ::testing::AssertionSuccess();
}

QByteArray Esegui(const QString& programma, const QStringList& argomenti, bool deveRiuscire)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(testsupport::AttesaMassimaMs) || (deveRiuscire && p.exitCode() != 0))
        ADD_FAILURE() << programma.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QString Riquadri(const QString& pdf)
{
    return QString::fromUtf8(Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
}

QList<Parola> Parole(const QString& pdf)
{
    static const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Parola> trovate;
    auto it = re.globalMatch(Riquadri(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble() / PtPerMm, m.captured(2).toDouble() / PtPerMm);
        const QPointF b(m.captured(3).toDouble() / PtPerMm, m.captured(4).toDouble() / PtPerMm);
        trovate.append({m.captured(5), QRectF(a, b)});
    }
    return trovate;
}

QString Testo(const QString& pdf)
{
    return QString::fromUtf8(Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
}

QString Rasterizza(const QString& pdf, const QString& cartella, int dpi, Resa resa)
{
    const QString base = cartella + QStringLiteral("/pagina-%1").arg(dpi);
    QString modo = QStringLiteral("-png");
    QString estensione = QStringLiteral(".png");
    if (resa == Resa::Grigio) {
        modo = QStringLiteral("-gray");
        estensione = QStringLiteral(".pgm");
    } else if (resa == Resa::BiancoNero) {
        modo = QStringLiteral("-mono");
        estensione = QStringLiteral(".pbm");
    }
    Esegui(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), modo, QStringLiteral("-singlefile"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, base});
    return base + estensione;
}

QImage Pagina(const QString& pdf, const QString& cartella, Resa resa)
{
    return QImage(Rasterizza(pdf, cartella, 254, resa));
}

QColor Colore(const QImage& pagina, double xMm, double yMm)
{
    return pagina.pixelColor(int(std::lround(xMm * 10)), int(std::lround(yMm * 10)));
}

bool Inchiostro(const QImage& pagina, double xMm, double yMm)
{
    return qGray(Colore(pagina, xMm, yMm).rgb()) < 128;
}

QList<Letto> LeggiZbar(const QString& immagine, Zbar impostazioni)
{
    QStringList argomenti{QStringLiteral("--xml"), QStringLiteral("--nodbus"), QStringLiteral("-q")};
    if (impostazioni == Zbar::UpcPropri)
        argomenti << QStringLiteral("-Supca.enable") << QStringLiteral("-Supce.enable")
                  << QStringLiteral("-Si25.enable");
    argomenti << immagine;
    QList<Letto> letti;
    QXmlStreamReader xml(Esegui(QStringLiteral("zbarimg"), argomenti, false));
    QString tipo;
    bool gs1 = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("symbol")) {
            tipo = xml.attributes().value("type").toString();
            gs1 = xml.attributes().value("modifiers").toString().contains(QLatin1String("GS1"));
        } else if (xml.isStartElement() && xml.name() == QLatin1String("data")) {
            const bool base64 = xml.attributes().value("format") == QLatin1String("base64");
            const QByteArray t = xml.readElementText().toUtf8();
            letti.append({gs1 ? tipo + QStringLiteral(" GS1") : tipo, base64 ? QByteArray::fromBase64(t) : t});
        }
    }
    return letti;
}

QStringList SimboliPagina(const QString& pdf, int dpi, Resa resa)
{
    QTemporaryDir cartella;
    QStringList simboli;
    for (const Letto& l : LeggiZbar(Rasterizza(pdf, cartella.path(), dpi, resa)))
        simboli.append(l.simbologia() + QLatin1Char(':') + QString::fromLatin1(l.dati));
    return simboli;
}

QList<Letto> LeggiBarcode(const QString& pdf, const QString& cartella, CercaDataMatrix dataMatrix)
{
    const QString immagine = Rasterizza(pdf, cartella, 203, Resa::BiancoNero);
    QList<Letto> letti = LeggiZbar(immagine, Zbar::UpcPropri);
    if (dataMatrix == CercaDataMatrix::No)
        return letti;
    // Stop at the first DataMatrix instead of searching the page on.
    const QByteArray dm = Esegui(
        QStringLiteral("dmtxread"),
        {QStringLiteral("-n"), QStringLiteral("-N1"), QStringLiteral("-m"), QStringLiteral("20000"), immagine}, false);
    for (const QByteArray& riga : dm.split('\n')) {
        if (!riga.isEmpty())
            letti.append({QStringLiteral("DATAMATRIX"), riga});
    }
    return letti;
}

namespace {

// The tokens of a content stream that are operators: strings, names, numbers, arrays and dictionaries
// skipped.
QList<QByteArray> Operatori(const QByteArray& contenuto)
{
    QList<QByteArray> operatori;
    const auto delimitatore = [](char c) { return QByteArrayView("()<>[]{}/%").contains(c); };
    for (qsizetype i = 0; i < contenuto.size();) {
        const char c = contenuto[i];
        if (QChar::isSpace(uchar(c))) {
            ++i;
        } else if (c == '%') {
            while (i < contenuto.size() && contenuto[i] != '\n' && contenuto[i] != '\r')
                ++i;
        } else if (c == '(') {
            int livello = 0;
            for (; i < contenuto.size(); ++i) {
                if (contenuto[i] == '\\')
                    ++i;
                else if (contenuto[i] == '(')
                    ++livello;
                else if (contenuto[i] == ')' && --livello == 0)
                    break;
            }
            ++i;
        } else if (c == '<' && i + 1 < contenuto.size() && contenuto[i + 1] != '<') {
            i = contenuto.indexOf('>', i) + 1;
            if (i == 0)
                break;
        } else if (delimitatore(c)) {
            ++i;
            if (c == '/') {
                while (i < contenuto.size() && !QChar::isSpace(uchar(contenuto[i])) && !delimitatore(contenuto[i]))
                    ++i;
            }
        } else {
            const qsizetype inizio = i;
            while (i < contenuto.size() && !QChar::isSpace(uchar(contenuto[i])) && !delimitatore(contenuto[i]))
                ++i;
            const QByteArray parola = contenuto.mid(inizio, i - inizio);
            if (QChar::isLetter(uchar(parola[0])) || parola[0] == '\'' || parola[0] == '"')
                operatori.append(parola);
        }
    }
    return operatori;
}

} // namespace

QStringList PercorsiIncompleti(const QString& pdf)
{
    // qpdf's QDF form: every stream uncompressed, each page's contents marked by a comment before it.
    const QByteArray qdf = Esegui(
        QStringLiteral("qpdf"),
        {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, QStringLiteral("-")});
    static const QByteArrayList segmenti{"l", "c", "v", "y", "h"};
    static const QByteArrayList pitture{"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"};
    QStringList difetti;
    int pagina = 0;
    for (qsizetype i = qdf.indexOf("%% Contents for page"); i >= 0; i = qdf.indexOf("%% Contents for page", i + 1)) {
        ++pagina;
        const qsizetype inizio = qdf.indexOf("stream\n", i) + 7;
        const qsizetype fine = qdf.indexOf("endstream", inizio);
        if (inizio < 7 || fine < 0)
            break;
        bool puntoCorrente = false;
        bool percorso = false;
        const QList<QByteArray> operatori = Operatori(qdf.mid(inizio, fine - inizio));
        for (qsizetype n = 0; n < operatori.size(); ++n) {
            const QByteArray& op = operatori[n];
            const auto difetto = [&](const char* cosa) {
                difetti.append(QStringLiteral("page %1, operator %2: %3 %4")
                                   .arg(pagina)
                                   .arg(n + 1)
                                   .arg(QString::fromLatin1(op), QString::fromLatin1(cosa)));
            };
            if (op == "m" || op == "re") {
                puntoCorrente = percorso = true;
            } else if (segmenti.contains(op)) {
                if (!puntoCorrente)
                    difetto("with no current point");
            } else if (pitture.contains(op) || op == "W" || op == "W*") {
                if (!percorso)
                    difetto("with no path");
                if (op != "W" && op != "W*")
                    puntoCorrente = percorso = false;
            }
        }
    }
    if (pagina == 0)
        difetti.append(QStringLiteral("no page contents found"));
    return difetti;
}

} // namespace letturapdf
