// Text poured into columns: lines break at word boundaries, full lines are justified, the last line of a
// paragraph is not, and columns continue beside each other and on new pages. Most cases record the flow
// and read its lines (command 21: justified, 19: left-aligned, 17: page break) with their positions.

#include "MotoreFixture.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace {

struct Riga
{
    int pagina;
    float x, y;
    QString testo;
    bool giustificata;
};

} // namespace

class TestoColonne : public MotoreFixture
{
protected:
    void SetUp() override
    {
        MotoreFixture::SetUp();
        motore->setAnteprima(true);
    }

    // The flow's lines, in order, with the page they were recorded on. Only commands 17, 19 and 21 appear.
    QList<Riga> righe()
    {
        motore->EndDoc();
        QList<Riga> trovate;
        const auto& pagine = *motore->Pagine();
        for (int p = 0; p < pagine.size(); ++p) {
            for (const ClsComandi& c : pagine[p]->Param()) {
                switch (static_cast<CodiceComando>(c.Comando())) {
                case CodiceComando::StampaRigaGiustificata:
                    EXPECT_EQ(comeIntero16(c.P3()), larghezza);
                    trovate.append({p + 1, comeSingle(c.P1()), comeSingle(c.P2()), comeTesto(c.P4()), true});
                    break;
                case CodiceComando::StampaTestoXY:
                    trovate.append({p + 1, comeSingle(c.P1()), comeSingle(c.P2()), comeTesto(c.P3()), false});
                    break;
                case CodiceComando::NewPage:
                    break;
                default:
                    ADD_FAILURE() << "unexpected command " << c.Comando();
                }
            }
        }
        return trovate;
    }

    void scorri(const QString& testo, float x = 10, float y = 20)
    {
        motore->PrintIncolonnato(x, y, testo, base, larghezza, 0, 5, 12, 25);
    }

    float altezzaRiga() const { return motore->TextHeight(QStringLiteral("X")) + motore->SpaziaturaLinea(); }

    qint16 base = 30;
    qint16 larghezza = 40;
};

TEST_F(TestoColonne, AParagraphThatFitsOneLineIsLeftAligned)
{
    scorri(QStringLiteral("Breve testo"));
    const auto r = righe();
    ASSERT_EQ(r.size(), 1);
    EXPECT_FALSE(r[0].giustificata);
    EXPECT_EQ(r[0].testo, QStringLiteral("Breve testo"));
    EXPECT_FLOAT_EQ(r[0].x, 10.0f);
    EXPECT_FLOAT_EQ(r[0].y, 20.0f);
    EXPECT_EQ(motore->PagineTotAnteprima(), 1);
}

TEST_F(TestoColonne, FullLinesAreJustifiedAndWordsMoveWhole)
{
    motore->setSpaziaturaLinea(0.5f);
    motore->setAnteprima(true); // a new recording, without the setting
    const QString testo = QStringLiteral("Il pallet viene etichettato alla fine della linea di confezionamento "
                                         "con un codice seriale unico e la data di produzione del lotto");
    scorri(testo);
    const auto r = righe();
    ASSERT_GE(r.size(), 4);
    QStringList parole;
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(r[i].testo.toStdString());
        EXPECT_EQ(r[i].giustificata, i < r.size() - 1); // the last line stays left-aligned
        EXPECT_LE(motore->TextWidth(r[i].testo), float(larghezza));
        EXPECT_NEAR(r[i].y, 20.0f + i * altezzaRiga(), 1e-3);
        if (i + 1 < r.size()) {
            const QString prossima = r[i + 1].testo.section(QLatin1Char(' '), 0, 0);
            EXPECT_GT(motore->TextWidth(r[i].testo + QLatin1Char(' ') + prossima), float(larghezza));
        }
        parole += r[i].testo.split(QLatin1Char(' '));
    }
    EXPECT_EQ(parole, testo.split(QLatin1Char(' '))); // nothing lost, no word split
}

TEST_F(TestoColonne, AJustifiedLineEndsAtTheColumnsRightEdge)
{
    motore->setAnteprima(false);
    disegnaSuRegistro();
    motore->PrintIncolonnato(10, 20, QStringLiteral("uno due tre quattro cinque sei sette otto nove dieci undici"),
                             base, larghezza, 0, 5, 12, 25);
    // Words of one line share a baseline; on every line but the last, the last word ends at x + 40 mm.
    QMap<int, QList<Tratto>> perRiga;
    for (const Tratto& t : registro->di(Tratto::Testo))
        perRiga[qRound(t.base.y())].append(t);
    ASSERT_GE(perRiga.size(), 2);
    const auto linee = perRiga.values();
    for (int i = 0; i < linee.size() - 1; ++i) {
        ASSERT_GE(linee[i].size(), 2);
        const Tratto& ultima = linee[i].last();
        const double fine = ultima.base.x() + motore->TextWidth(ultima.testo) * PxPerMm;
        EXPECT_NEAR(fine, pxX(10 + larghezza), 0.5) << i;
        EXPECT_NEAR(linee[i].first().base.x(), pxX(10), 0.05);
    }

    // Several blanks between words count as one.
    registro->tratti.clear();
    motore->StampaRigaGiustificata(10, 100, 40, QStringLiteral("  alfa     beta  "));
    const auto parole = registro->di(Tratto::Testo);
    ASSERT_EQ(parole.size(), 2);
    EXPECT_EQ(parole[1].testo, QStringLiteral("beta"));
    EXPECT_NEAR(parole[1].base.x() + motore->TextWidth(QStringLiteral("beta")) * PxPerMm, pxX(50), 0.5);
}

TEST_F(TestoColonne, AWordLongerThanTheColumnIsSplitWhereItNoLongerFits)
{
    const QString parola = QStringLiteral("Supercalifragilistichespiralidoso");
    larghezza = 20;
    scorri(parola);
    const auto r = righe();
    ASSERT_GE(r.size(), 2);
    QString unite;
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_LE(motore->TextWidth(r[i].testo), 20.0f);
        if (i + 1 < r.size()) {
            EXPECT_GT(motore->TextWidth(r[i].testo + r[i + 1].testo.left(1)), 20.0f);
        }
        unite += r[i].testo;
    }
    EXPECT_EQ(unite, parola);
}

// A character outside the basic plane (an emoji) is two UTF-16 units: a line never ends between them,
// whatever the column's width, and nothing of the text is lost.
TEST_F(TestoColonne, AnEmojiIsNeverSplitBetweenTwoLines)
{
    QString testo;
    for (int i = 0; i < 12; ++i)
        testo += QStringLiteral("x\U0001F600");
    for (larghezza = 2; larghezza <= 12; ++larghezza) {
        SCOPED_TRACE(larghezza);
        motore->setAnteprima(true);
        scorri(testo);
        QString unite;
        for (const auto& r : righe()) {
            EXPECT_EQ(QString::fromUtf8(r.testo.toUtf8()), r.testo) << "half a character in a line";
            unite += r.testo;
        }
        EXPECT_EQ(unite, testo);
    }
}

// A hyphen or an accented letter is no part of a word: the line breaks right after it, or right before it,
// instead of carrying the word to the next line.
TEST_F(TestoColonne, PunctuationAndAccentedLettersLetTheLineBreakInsideAWord)
{
    struct Caso
    {
        QString prima, dopo;
    };
    const Caso casi[] = {{QStringLiteral("uno ab-"), QStringLiteral("mnopq")},
                         {QStringLiteral("uno citt"), QStringLiteral("à nuova")}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prima.toStdString());
        motore->setAnteprima(true);
        // A column wide enough for the first part, not for its next character.
        larghezza = static_cast<qint16>(std::ceil(motore->TextWidth(c.prima)));
        ASSERT_GT(motore->TextWidth(c.prima + c.dopo.left(1)), float(larghezza));
        scorri(c.prima + c.dopo);
        const auto r = righe();
        ASSERT_GE(r.size(), 2);
        EXPECT_EQ(r[0].testo, c.prima);
        EXPECT_TRUE(r[0].giustificata);
    }
}

TEST_F(TestoColonne, EmptyParagraphsLeaveNoGapAndABlankLineTakesOne)
{
    scorri(QStringLiteral("uno\r\n\r\ndue\r\n   \r\ntre"));
    const auto r = righe();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[1].testo, QStringLiteral("due"));
    EXPECT_EQ(r[2].testo, QString());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(r[i].giustificata);
        EXPECT_NEAR(r[i].y, 20.0f + i * altezzaRiga(), 1e-3);
    }
}

TEST_F(TestoColonne, ColumnsFillDownThePageAndContinueBesideAndOnNewPages)
{
    motore->setFontSize(24);
    motore->setAnteprima(true);
    QStringList parole;
    for (int i = 0; i < 400; ++i)
        parole << QStringLiteral("parola%1").arg(i % 7 == 0 ? QStringLiteral("lunga") : QString::number(i));
    larghezza = 60;
    scorri(parole.join(QLatin1Char(' ')), 10, 20);
    const auto r = righe();

    const float fondo = std::nearbyint(motore->AreaNonStampabileY() + motore->Destinazione().ScaleHeight()
                                       - altezzaRiga());
    // Columns of page 1 at x 10, 75, 140 (the next would pass 210 mm), page 2 from x 12 on.
    QList<std::tuple<int, float, float>> inizi; // page, x, y of each column's first line
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_LT(r[i].y, fondo);
        if (i == 0 || r[i].x != r[i - 1].x || r[i].pagina != r[i - 1].pagina)
            inizi.append({r[i].pagina, r[i].x, r[i].y});
    }
    ASSERT_GE(inizi.size(), 5);
    EXPECT_EQ(inizi[0], std::make_tuple(1, 10.0f, 20.0f));
    EXPECT_EQ(inizi[1], std::make_tuple(1, 75.0f, 30.0f)); // further columns start at nYBase
    EXPECT_EQ(inizi[2], std::make_tuple(1, 140.0f, 30.0f));
    EXPECT_EQ(inizi[3], std::make_tuple(2, 12.0f, 25.0f));
    EXPECT_EQ(inizi[4], std::make_tuple(2, 77.0f, 25.0f));
    EXPECT_EQ(base, 25); // handed back for the following call

    QStringList lette;
    for (const Riga& riga : r)
        lette += riga.testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(lette, parole);
}

TEST_F(TestoColonne, EmptyTextPrintsNothingAndStartsNoPage)
{
    scorri(QString());
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(motore->PagineTotAnteprima(), 1);
}

// A column narrower than one character, or one that holds a single line, still takes a character per
// line: the flow always ends.
TEST_F(TestoColonne, AColumnNarrowerThanACharacterStillEnds)
{
    motore->setFontSize(24);
    struct Caso
    {
        qint16 larghezza, spazio;
        float y;
        qint16 base;
    };
    const Caso casi[] = {{1, 2, 20, 30}, {1, 2, 280, 280}, {0, 0, 280, 280}, {-3, 0, 20, 20}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        motore->setAnteprima(true);
        larghezza = c.larghezza;
        base = c.base;
        motore->PrintIncolonnato(10, c.y, QStringLiteral("ab cd"), base, larghezza, 0, c.spazio, 10, 280);
        QString lette;
        for (const Riga& r : righe())
            lette += r.testo;
        EXPECT_EQ(lette, QStringLiteral("abcd"));
    }
}
