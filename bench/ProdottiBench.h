#pragma once
// The benchmarks' products: codes, GTINs and a fast fill of the product table with a station's worth of
// rows, every column written.

#include "model/Tabelle.h"
#include "platform/Database.h"
#include "tests/common/Gtin.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline QString gtinArticolo(int i)
{
    return testsupport::gtin14(QStringLiteral("08") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}

inline QString gtinCartone(int i)
{
    return testsupport::gtin14(QStringLiteral("18") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}

// Most descriptions plain; some begin with an accented letter or hold accents and signs, which Italian
// order places elsewhere than the engine's NOCASE (as bench_archivio's articles do).
inline QString descrizioneProdotto(int i)
{
    switch (i % 10) {
    case 1:
        return QStringLiteral("Àncora salata %1").arg(i);
    case 2:
        return QStringLiteral("Caffè d'orzo %1").arg(i);
    case 3:
        return QStringLiteral("Perù, riso %1").arg(i);
    default:
        return QStringLiteral("Passata di pomodoro %1").arg(i);
    }
}

inline QString codiceProdotto(int i)
{
    return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Products `da` to `a` - 1 into the program folder's DataBase.mdb, in one transaction; the first fill
// (from 0) also adds their brand DEMO.
inline void riempiProdotti(int a, int da = 0)
{
    platform::Database db = ApriDataBase();
    if (da == 0)
        db.exec(QStringLiteral("INSERT INTO Brand (Brand, DescBrand) VALUES (?, ?)"),
                {QStringLiteral("DEMO"), QStringLiteral("Marchio")});
    db.begin();
    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaProdotti, ColonneProdotti()));
    for (int i = da; i < a; ++i) {
        const QVariantList v = {
            codiceProdotto(i),
            descrizioneProdotto(i),
            QStringLiteral("Bottiglia 700 g"),
            QStringLiteral("DEMO"),
            gtinArticolo(i),
            gtinCartone(i),
            QStringLiteral("CL-%1").arg(i),
            1.0,
            180.0,
            1,
            QStringLiteral("0"),
            1.0,
            1.0,
            40,
            12,
            5,
            1.0,
            8400,
            9000,
            1200,
            QStringLiteral("12 x 700 g"),
            0,
            0,
            0,
            QString(""),
            QString(""),
            QString(""),
            QString(""),
            QString(""),
            QStringLiteral("05/03/2024"),
        };
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v.at(k));
        if (!q.exec()) {
            std::fprintf(stderr, "insert failed\n");
            std::exit(1);
        }
    }
    db.commit();
}

} // namespace bench
