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
