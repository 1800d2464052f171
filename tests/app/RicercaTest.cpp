// The classification of an entry, case by case, and the cleaning of a long entry.

#include "app/RicercaProdotti.h"

#include "common/Gtin.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using Tipo = Classificazione::Tipo;

using testsupport::gtin14;
using testsupport::sbagliato;

struct Caso
{
    const char* nome;
    QString testo;
    Classificazione atteso;
};

TEST(ClassificaCodice, EveryKindOfCode)
{
    const QString g14 = gtin14(QStringLiteral("1800123456789"));
    const QString g13 = gtin14(QStringLiteral("0800123456789")).mid(1); // 13 digits, candidate "0" + it
    const QString g8 = QStringLiteral("96385074");                      // EAN-8 with its check digit
    const QList<Caso> casi = {
        {"empty", "", {}},
        {"blanks only", "   ", {}},
        {"GTIN-8 valid", g8, {Tipo::Gtin, "000000" + g8}},
        {"GTIN-8 wrong check digit", sbagliato(g8), {Tipo::CodiceInterno, sbagliato(g8)}},
        {"GTIN-13 valid", g13, {Tipo::Gtin, "0" + g13}},
        {"GTIN-13 wrong check digit", sbagliato(g13), {Tipo::CodiceInterno, sbagliato(g13)}},
        {"GTIN-14 valid", g14, {Tipo::Gtin, g14}},
        {"GTIN-14 wrong check digit", sbagliato(g14), {Tipo::CodiceInterno, sbagliato(g14)}},
        {"UPC-A, 12 digits", "012345678905", {Tipo::CodiceInterno, "012345678905"}},
        {"15 characters beginning 01", "01" + g13, {Tipo::CodiceInterno, "01" + g13}},
        {"GS1-128 with AI 01", "01" + g14 + "10L24065", {Tipo::Gtin, g14}},
        {"GS1-128 with AI 02, exactly 16", "02" + g14, {Tipo::Gtin, g14}},
        {"GS1-128 with a wrong GTIN",
         "01" + sbagliato(g14) + "10L1",
         {Tipo::CodiceInterno, "01" + sbagliato(g14) + "10L1"}},
        {"16 characters beginning 03", "03" + g14, {Tipo::CodiceInterno, "03" + g14}},
        {"blank before a GTIN-13", " " + g13, {Tipo::CodiceInterno, " " + g13}},
        {"letters counted as zeros are no GTIN", "ABCDEFG0", {Tipo::CodiceInterno, "ABCDEFG0"}},
        {"small letters kept", "art-01x", {Tipo::CodiceInterno, "art-01x"}},
        {"blanks kept", " P1 ", {Tipo::CodiceInterno, " P1 "}},
    };
    for (const Caso& c : casi) {
        const Classificazione r = ClassificaCodice(c.testo);
        EXPECT_EQ(r.tipo, c.atteso.tipo) << c.nome;
        EXPECT_EQ(r.codice, c.atteso.codice) << c.nome;
    }
}

TEST(PulisciCodiceLungo, SoloCifreEMaiuscoleDa15Caratteri)
{
    EXPECT_FALSE(PulisciCodiceLungo(QString()));
    EXPECT_FALSE(PulisciCodiceLungo(QStringLiteral("(01)0800123456"))); // 14
    EXPECT_EQ(PulisciCodiceLungo(QStringLiteral("(01)08001234567897 (10)ab-L24")),
              QStringLiteral("010800123456789710L24"));
    EXPECT_EQ(PulisciCodiceLungo(QStringLiteral("abcdefghijklmnop")), QString()); // nothing left
    EXPECT_EQ(PulisciCodiceLungo(QString::fromUtf8("ÀBC123456789012\x1d"
                                                   "3")),
              QStringLiteral("BC1234567890123"));
}

} // namespace
