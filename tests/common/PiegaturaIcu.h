#pragma once
// The reference the tests hold the station's comparisons without regard to case to: ICU's full case
// folding of both texts, compared as a grid's search box asks ("*x*" contains x, "x*" begins with it, "*x"
// ends with it, any other text equals it; "%" and "_" stand for themselves).

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace testsupport {

inline QString PiegatoIcu(const QString& testo)
{
    QString out(testo.size() * 3 + 1, Qt::Uninitialized);
    UErrorCode errore = U_ZERO_ERROR;
    const int32_t n = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    reinterpret_cast<const UChar*>(testo.utf16()), int32_t(testo.size()),
                                    U_FOLD_CASE_DEFAULT, &errore);
    out.truncate(U_SUCCESS(errore) ? n : 0);
    return out;
}

// Whether the stored text `valore` matches `digitato`, as typed into a grid's search box.
inline bool CorrispondeDigitato(const QString& valore, const QString& digitato)
{
    const bool inizio = digitato.startsWith(QLatin1Char('*'));
    QString resto = inizio ? digitato.mid(1) : digitato;
    const bool fine = resto.endsWith(QLatin1Char('*'));
    if (fine)
        resto.chop(1);
    const QString v = PiegatoIcu(valore);
    const QString d = PiegatoIcu(resto);
    if (inizio && fine)
        return v.contains(d);
    if (inizio)
        return v.endsWith(d);
    if (fine)
        return v.startsWith(d);
    return v == d;
}

// Texts whose letters other texts hold in another case that A to Z alone does not cover: accented
// capitals, "ß" and "SS" (and the capital "ẞ"), the Kelvin sign, the "ﬁ" ligature, a Greek final sigma, a
// dotted capital I, letters whose folding is their own decomposition and that have no capital of their own
// ("ǰ" is "j" and a caron, as "J̌" is; "ΰ" and "ΰ" are "ϋ" and an acute, as "Ϋ́" is); beside them plain
// ASCII, "%" and "_", an empty text and none (Null).
inline const QVariantList& TestiDaPiegare()
{
    static const QVariantList testi{
        "CITTÀ DI CASTELLO",
        "Città di Castello",
        "citta di castello",
        "CAFFÈ MACINATO 250 G",
        "caffè",
        "Caffe",
        "Straße 1",
        "STRASSE 2",
        "STRAẞE",
        "ÉCLAIR",
        "éclair al cioccolato",
        "Eclair",
        QString::fromUtf8("\u212AELVIN"),
        "kelvin",
        QString::fromUtf8("\uFB01NE"),
        "FINE",
        "ΣΟΦΙΑΣ",
        "σοφιας",
        "İSTANBUL",
        "istanbul",
        "\u01F0ota 7",
        "J\u030COTA 7",
        "\u03B0\u03C8\u03BF\u03C2",
        "\u1FE3\u03C8\u03BF\u03C2",
        "\u03A5\u0308\u0301\u03A8\u039F\u03A3",
        "\u1E97\u00E8 nero",
        "OLIO",
        "olio 100%",
        "olio_extra",
        "",
        QVariant(QMetaType::fromType<QString>()),
    };
    return testi;
}

// What an operator types into a grid's search box to find them, each held to the ICU reference.
inline const QStringList& DigitatiDaPiegare()
{
    static const QStringList digitati{
        "*città*",
        "*CITTÀ*",
        "Città di Castello",
        "città*",
        "*caffè*",
        "*CAFFÈ*",
        "*STRASSE*",
        "straße 1",
        "strasse*",
        "*SS*",
        "ss*",
        "é*",
        "É*",
        "*éclair",
        "*kelvin*",
        "kelvin",
        "KELVIN",
        "fi*",
        "ﬁne",
        "*σοφιας*",
        "ΣΟΦΙΑΣ",
        "istanbul*",
        "i*",
        "OLIO",
        "*%*",
        "*_*",
        "*a*",
        "*nulla*",
        "\u01F0ota 7",
        "\u01F0o*",
        "*\u01F0o*",
        "J\u030C*",
        "\u03B0\u03C8\u03BF\u03C2",
        "\u1FE3*",
        "*\u03B0\u03C8*",
        "\u1E97*",
    };
    return digitati;
}

} // namespace testsupport
