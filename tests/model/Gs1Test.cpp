// Check digits, code tests and SSCC composition.
#include "model/Gs1.h"

#include <gtest/gtest.h>

namespace {

QString itf(QString s)
{
    CalcolaCheckITF(s);
    return s;
}

QString sscc(QString s)
{
    CalcolaCheckSSCC(s);
    return s;
}

} // namespace

TEST(Gs1, CheckDigitCompletionTable)
{
    struct Caso
    {
        const char* nome;
        QString in;
        QString attesoItf;
    } casi[] = {
        {"13 data digits complete", "0801234567890", "08012345678907"},
        {"valid GTIN-14 unchanged", "08012345678907", "08012345678907"},
        {"wrong check digit replaced", "08012345678901", "08012345678907"},
        {"GTIN-8 in 14 form valid", "00000040123455", "00000040123455"},
        {"blank in front is trimmed", " 08012345678907", "08012345678907"},
        {"short text padded with zeros", "123", "1236"},
        {"17 characters keep all and get an 18th", "38012345001000001", "380123450010000013"},
        {"letters count as zeros", "080123456789A7", "080123456789A7"},
        {"empty text", "", "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(itf(c.in), c.attesoItf);
    }
    EXPECT_EQ(sscc("38012345001000001"), "380123450010000010");
    EXPECT_EQ(sscc("380123450010000019"), "380123450010000010");
}

TEST(Gs1, CodeTestAcceptsOnlyExactValidDigits)
{
    EXPECT_TRUE(CodiceGs1Valido("08012345678907", 14));
    EXPECT_FALSE(CodiceGs1Valido("08012345678901", 14));
    EXPECT_FALSE(CodiceGs1Valido(" 08012345678907", 14));
    EXPECT_FALSE(CodiceGs1Valido("080123456789A7", 14)); // the routine alone would accept it
    EXPECT_TRUE(CodiceGs1Valido("380123450010000010", 18));
    EXPECT_FALSE(CodiceGs1Valido("38012345001000001", 18));
    // A blank in front never tests valid, although the completion gives the code without it.
    QString copia = " 08012345678907";
    CalcolaCheckITF(copia);
    EXPECT_NE(copia, QString(" 08012345678907"));
}

TEST(Gs1, NextSerialWrapsToOne)
{
    EXPECT_EQ(ProssimoSeriale(0), 1);
    EXPECT_EQ(ProssimoSeriale(41), 42);
    EXPECT_EQ(ProssimoSeriale(999998), 999999);
    EXPECT_EQ(ProssimoSeriale(999999), 1);
    EXPECT_EQ(ProssimoSeriale(5000000), 1); // a stored value past six digits restarts
    EXPECT_EQ(ProssimoSeriale(-7), 1);
}

TEST(Gs1, ComposesSsccFromNumeratorParts)
{
    const PartiSSCC parti{"3", "80", "12345", "001"};
    EXPECT_EQ(ComponiSSCC(parti, 42).sscc, "380123450010000423");
    EXPECT_EQ(ComponiSSCC(parti, 1).sscc, "380123450010000010");
    const RisultatoSSCC ultimo = ComponiSSCC(parti, 999999);
    ASSERT_TRUE(ultimo.ok());
    EXPECT_TRUE(CodiceGs1Valido(ultimo.sscc, 18));
}

TEST(Gs1, RefusesPartsThatWouldNotGiveAnSscc)
{
    struct Caso
    {
        const char* nome;
        PartiSSCC parti;
        int seriale;
        const char* nelMessaggio;
    } casi[] = {
        {"empty extension", {"", "80", "12345", "001"}, 1, "cifra di estensione"},
        {"letter as extension", {"X", "80", "12345", "001"}, 1, "cifra di estensione"},
        {"company of four digits", {"3", "80", "1234", "001"}, 1, "Azienda"},
        {"nation with a blank", {"3", "8 ", "12345", "001"}, 1, "Nazione"},
        {"station too long", {"3", "80", "12345", "0011"}, 1, "Stazione"},
        {"serial 0", {"3", "80", "12345", "001"}, 0, "progressivo"},
        {"serial of seven digits", {"3", "80", "12345", "001"}, 1000000, "progressivo"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoSSCC r = ComponiSSCC(c.parti, c.seriale);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.sscc.isEmpty());
        EXPECT_TRUE(r.errore.contains(QString::fromUtf8(c.nelMessaggio))) << r.errore.toStdString();
    }
}
