#pragma once
// The date and lot format language of date.set: «GG», «MM», «AAAA», «p1» and the rest.

#include <QDateTime>
#include <QString>

// Expands a format text for a moment. `produzione` is the text that «DDD» stands for (the already
// expanded production date, for lots). Each placeholder, in a fixed order, has its first occurrence
// replaced; later occurrences stay as they are. The prefixes and suffixes come from the shared settings
// (Prefisso1 ... Suffisso2P), the plain ones for a date of the current year, the P ones otherwise.
void EspandiFormato(const QString& formato, const QDateTime& dataOra, const QString& produzione, QString& risultato);
QString EspandiFormato(const QString& formato, const QDateTime& dataOra, const QString& produzione = {});
