#include "ColonneGriglia.h"

#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"

#include <QLocale>
#include <cmath>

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
    const QString& formato = def_.Colonne.at(colonna).Formato;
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

void ColonneGriglia::scriviLarghezze(const QString& fileIni) const
{
    for (int i = 0; i < def_.ColonneScritte && i < numero(); ++i)
        ScriviImpostazione(def_.Sezione, Chiave(i), QString::number(larghezze_.at(i), 'g', 15), fileIni);
}

// ---------------------------------------------------------------- find next, filter and sort

int ColonneGriglia::colonnaCriterio(int colonna) const
{
    return colonna >= 0 && colonna < numero() ? colonna : def_.ColonnaChiave;
}

QString ColonneGriglia::campo(int colonna) const
{
    return def_.Colonne.at(colonnaCriterio(colonna)).Campo;
}

int ColonneGriglia::lunghezzaRicerca(int colonna) const
{
    if (colonna < 0 || colonna >= numero())
        return 1;
    return def_.Colonne.at(colonna).LunghezzaRicerca;
}

QString ColonneGriglia::normalizzaRicerca(int colonna, const QString& testo) const
{
    const ColonnaGriglia& c = def_.Colonne.at(colonnaCriterio(colonna));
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
    if (c.Numerica) {
        out.where = nome + QStringLiteral(" = ?");
        out.valori = {ValoreNumerico(testo)};
        return out;
    }
    const bool inizio = testo.startsWith(QLatin1Char('*'));
    QString resto = inizio ? testo.mid(1) : testo;
    const bool fine = resto.endsWith(QLatin1Char('*'));
    if (!inizio && !fine) {
        out.where = nome + QStringLiteral(" = ? COLLATE NOCASE");
        out.valori = {testo};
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
    out.simile = true;
    return out;
}

QString ColonneGriglia::ordineChiave() const
{
    return Identificatore(def_.Colonne.at(def_.ColonnaChiave).Campo);
}

QString ColonneGriglia::ordine(int colonna) const
{
    const int c = colonnaCriterio(colonna);
    const ColonnaGriglia& col = def_.Colonne.at(c);
    // Text sorts without regard to case, as the key column does.
    QString out = Identificatore(col.Campo) + (col.Numerica ? QString() : QStringLiteral(" COLLATE NOCASE"));
    if (c != def_.ColonnaChiave)
        out += QStringLiteral(", ") + ordineChiave();
    return out;
}
