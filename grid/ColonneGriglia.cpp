#include "ColonneGriglia.h"

#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/db/CondizioniPiegate.h"

#include <QDateTime>
#include <QRegularExpression>

#include <QLocale>
#include <cmath>
#include <utility>

ColonneGriglia::ColonneGriglia(DefinizioneGriglia definizione)
    : def_(std::move(definizione))
    , larghezze_(def_.Colonne.size(), 0.0)
{
}

QString ColonneGriglia::Chiave(int colonna)
{
    return QStringLiteral("Col") + QString::number(colonna);
}

QString ColonneGriglia::intestazione(int colonna) const
{
    const ColonnaGriglia& c = def_.Colonne.at(colonna);
    return c.Riga1 + QLatin1Char('\n') + c.Riga2;
}

QString ColonneGriglia::formatta(int colonna, const QVariant& valore) const
{
    if (valore.isNull())
        return {};
    const ColonnaGriglia& c = def_.Colonne.at(colonna);
    if (!c.OrdineSenzaSpazi.isEmpty())
        return valore.toString().trimmed();
    if (c.Data) {
        const QString testo = valore.toString();
        QDateTime momento = QDateTime::fromString(TrimSpazi(testo), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!momento.isValid())
            momento = QDateTime(QDate::fromString(TrimSpazi(testo), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        return momento.isValid() ? momento.toString(c.FormatoData) : testo;
    }
    const QString& formato = c.Formato;
    switch (valore.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (!formato.isEmpty())
            return FormatoMaschera(valore.toDouble(), formato);
        if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float)
            return QLocale().toString(valore.toDouble(), 'g', 15);
        return valore.toString();
    default:
        return valore.toString();
    }
}

void ColonneGriglia::leggiLarghezze(const QString& fileIni)
{
    for (int i = 0; i < numero(); ++i) {
        const ColonnaGriglia& c = def_.Colonne.at(i);
        const QString testo = LeggiImpostazione(def_.Sezione, Chiave(i), c.LarghezzaPredefinita, fileIni);
        larghezze_[i] = c.Nascosta ? 0.0 : ValoreNumerico(testo);
    }
}

ColonneGriglia::BoxLarghezza ColonneGriglia::ridimensiona(int colonna, double twips, double larghezzaFinestra)
{
    larghezze_[colonna] = twips;
    double x = LarghezzaSelettore;
    for (int i = 0; i <= colonna; ++i)
        x += larghezze_.at(i);
    const double limite = larghezzaFinestra - twips - LarghezzaSelettore;
    if (x > limite)
        x = limite;
    BoxLarghezza box;
    box.Left = x + def_.SinistraBox;
    box.Top = def_.AltoBox;
    box.Testo = QString::number(std::trunc(twips), 'f', 0);
    return box;
}

bool ColonneGriglia::scriviLarghezze(const QString& fileIni, QString* motivo) const
{
    bool scritte = true;
    for (int i = 0; i < def_.ColonneScritte && i < numero(); ++i) {
        const double w = larghezze_.at(i);
        const QString testo = QString::number(w, 'g', 15);
        QString perche;
        if (!ScriviImpostazione(def_.Sezione, Chiave(i),
                                def_.LarghezzeConBlanco && !std::signbit(w) ? QLatin1Char(' ') + testo : testo, fileIni,
                                &perche)
            && std::exchange(scritte, false) && motivo)
            *motivo = perche;
    }
    return scritte;
}

// ---------------------------------------------------------------- find next, filter and sort

int ColonneGriglia::colonnaCriterio(int colonna) const
{
    return colonna >= 0 && colonna < numero() ? colonna : def_.ColonnaChiave;
}

QString ColonneGriglia::campo(int colonna) const
{
    const ColonnaGriglia& c = def_.Colonne.at(colonnaCriterio(colonna));
    return c.NomeElenco.isEmpty() ? c.Campo : c.NomeElenco;
}

int ColonneGriglia::lunghezzaRicerca(int colonna) const
{
    if (colonna < 0 || colonna >= numero())
        return 1;
    return def_.Colonne.at(colonna).LunghezzaRicerca;
}

QDate ColonneGriglia::DataRicerca(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(TrimSpazi(testo));
    if (!m.hasMatch())
        return {};
    int anno = m.captured(3).toInt();
    // Two-digit years as the regional settings read them: 00-29 this century, 30-99 the last.
    if (m.captured(3).size() == 2)
        anno += anno < 30 ? 2000 : 1900;
    return QDate(anno, m.captured(2).toInt(), m.captured(1).toInt());
}

QString ColonneGriglia::normalizzaRicerca(int colonna, const QString& testo) const
{
    const ColonnaGriglia& c = def_.Colonne.at(colonnaCriterio(colonna));
    if (c.Data) {
        const QDate d = DataRicerca(testo);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    if (c.MascheraRicerca.isEmpty())
        return TrimSpazi(testo);
    // The mask's "." is a point here whatever the regional settings: the box shows what is compared.
    return FormatoMaschera(ValoreNumerico(testo), c.MascheraRicerca, QLocale::c());
}

QString ColonneGriglia::Identificatore(const QString& campo)
{
    return QLatin1Char('"') + campo + QLatin1Char('"');
}

ColonneGriglia::Criterio ColonneGriglia::criterio(int colonna, const QString& testo) const
{
    const ColonnaGriglia& c = def_.Colonne.at(colonnaCriterio(colonna));
    const QString nome = Identificatore(c.Campo);
    Criterio out;
    if (c.Data) {
        // The whole day, with or without a time: the bounds of the sortable form.
        const QDate d = DataRicerca(testo);
        const QString espr = espressione(colonna);
        out.where = espr + QStringLiteral(" >= ? AND ") + espr + QStringLiteral(" <= ?");
        const QString giorno = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("~");
        out.valori = {QVariant(giorno), QVariant(giorno + QStringLiteral(" 23:59:59"))};
        return out;
    }
    if (c.Numerica) {
        out.where = nome + QStringLiteral(" = ?");
        out.valori = {ValoreNumerico(testo)};
        return out;
    }
    const bool inizio = testo.startsWith(QLatin1Char('*'));
    QString resto = inizio ? testo.mid(1) : testo;
    const bool fine = resto.endsWith(QLatin1Char('*'));
    if (!inizio && !fine) {
        const platform::CondizionePiegata uguale = platform::UgualePiegato(nome, testo);
        out.where = uguale.sql;
        out.valori = uguale.valori;
        return out;
    }
    if (fine)
        resto.chop(1);
    // What the operator typed is matched as typed: only the asterisks at the ends are wildcards.
    QString modello;
    modello.reserve(resto.size() + 2);
    if (inizio)
        modello += QLatin1Char('%');
    for (QChar ch : std::as_const(resto)) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            modello += QLatin1Char('\\');
        modello += ch;
    }
    if (fine)
        modello += QLatin1Char('%');
    out.where = nome + QStringLiteral(" LIKE ? ESCAPE '\\'");
    out.valori = {modello};
    out.modello = modello;
    out.simile = true;
    // A text's beginning: the ranges of the column's index that hold it, which the engine finds no more by
    // itself once its LIKE is the station's.
    if (!inizio) {
        const platform::CondizionePiegata intervalli = platform::IniziaPiegato(nome, resto);
        if (!intervalli.sql.isEmpty()) {
            out.where = intervalli.sql + QStringLiteral(" AND ") + out.where;
            out.valori = intervalli.valori + out.valori;
        }
    }
    return out;
}

QString ColonneGriglia::ordineChiave() const
{
    return Identificatore(def_.Colonne.at(def_.ColonnaChiave).Campo);
}

QString ColonneGriglia::ordineBase() const
{
    return def_.OrdineBase.isEmpty() ? ordineChiave() : def_.OrdineBase;
}

QString ColonneGriglia::chiaveItaliana(int colonna) const
{
    int c = colonna;
    if (colonna < 0 || colonna >= numero()) {
        if (!def_.OrdineBase.isEmpty())
            return {};
        c = def_.ColonnaChiave;
    }
    const ColonnaGriglia& col = def_.Colonne.at(colonnaCriterio(c));
    if (col.Numerica || col.Cifre || col.Data || col.Decrescente || !col.OrdineSenzaSpazi.isEmpty())
        return {};
    return espressione(c);
}

QString ColonneGriglia::espressione(int colonna) const
{
    const ColonnaGriglia& col = def_.Colonne.at(colonnaCriterio(colonna));
    return col.Data ? SqlDataOrdinabile(col.Campo) : Identificatore(col.Campo);
}

QString ColonneGriglia::ordine(int colonna) const
{
    if (colonna < 0 || colonna >= numero())
        return ordineBase();
    const int c = colonnaCriterio(colonna);
    const ColonnaGriglia& col = def_.Colonne.at(c);
    // Text sorts without regard to case, as the key column does.
    QString out = !col.OrdineSenzaSpazi.isEmpty()
                      ? col.OrdineSenzaSpazi
                      : espressione(c) + (col.Numerica || col.Data ? QString() : QStringLiteral(" COLLATE NOCASE"));
    if (col.Decrescente)
        out += QStringLiteral(" DESC");
    if (c != def_.ColonnaChiave)
        out += QStringLiteral(", ") + ordineBase();
    return out;
}
