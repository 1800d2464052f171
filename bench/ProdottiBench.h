#pragma once
// The benchmarks' products: codes, GTINs and a fast fill of the product table with a station's worth of
// rows, every column written as an Italian producer's table holds it. Texts vary from product to
// product and repeat where real ones do (the same description for several customers' codes, a few
// hundred packs, a few dozen brands); many hold accented letters, apostrophes, commas or other signs,
// which Italian order places otherwise than the engine's NOCASE; some are upper case, as tables
// brought in from older systems are; the less used fields are mostly empty. Each product's values
// come from its number alone, so a table filled in two steps is the table filled in one.

#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "tests/common/Gtin.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace bench {

// A number drawn for field `campo` of product `i`, the same at every fill (splitmix64 of the two).
inline quint64 caso(int i, int campo)
{
    quint64 x = quint64(i) * 0x9E3779B97F4A7C15ull + quint64(campo) * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

// True `percento` times in a hundred, for field `campo` of product `i`.
inline bool capita(int i, int campo, int percento)
{
    return int(caso(i, campo) % 100) < percento;
}

// One of `voci`, drawn for field `campo` of product `i`.
template <std::size_t N>
QString scegli(const char* const (&voci)[N], int i, int campo)
{
    return QString::fromUtf8(voci[caso(i, campo) % N]);
}

// A text as long as the product form's box takes (50 characters), without splitting a character.
inline QString entro50(QString testo)
{
    if (testo.size() > 50)
        testo.truncate(testo.at(49).isHighSurrogate() ? 49 : 50);
    return testo;
}

// The products whose two GTINs are filled: nearly all (a product without a GTIN yet, a case without
// its own code, is the exception). Filled GTINs are each product's own.
inline bool haGtin(int i)
{
    return !capita(i, 1, 3) && !capita(i, 2, 8);
}

inline QString gtinArticolo(int i)
{
    return testsupport::gtin14(QStringLiteral("08") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}

inline QString gtinCartone(int i)
{
    return testsupport::gtin14(QStringLiteral("18") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}

// The internal code, each product's own: mostly numbers of six digits (never of 8, 13 or 14, which a
// scan reads as a GTIN), some with a prefix, a few with signs or in lower case.
inline QString codiceProdotto(int i)
{
    const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    switch (caso(i, 3) % 20) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("ART") + n;
    case 3:
        return QStringLiteral("PR-") + n + QStringLiteral("/A");
    case 4:
        return QStringLiteral("cl.") + n;
    case 5:
        return QStringLiteral("SV_") + n;
    default:
        return QString::number(100000 + i);
    }
}

namespace voci {

inline const char* const Prodotti[] = {
    "Passata di pomodoro",
    "Polpa di pomodoro a cubetti",
    "Pomodori pelati",
    "Pomodorini ciliegino",
    "Concentrato di pomodoro",
    "Olio extra vergine d'oliva",
    "Olio di semi di girasole",
    "Aceto balsamico di Modena IGP",
    "Aceto di vino bianco",
    "Caffè macinato per moka",
    "Caffè in grani",
    "Caffè d'orzo solubile",
    "Tè verde al limone",
    "Camomilla",
    "Farina di grano tenero tipo \"00\"",
    "Semola rimacinata di grano duro",
    "Spaghetti n. 5",
    "Penne rigate",
    "Fusilli",
    "Tagliatelle all'uovo",
    "Lasagne all'uovo",
    "Tortellini al prosciutto crudo",
    "Gnocchi di patate",
    "Riso Carnaroli",
    "Riso Arborio",
    "Risotto ai funghi porcini",
    "Pesto alla genovese",
    "Ragù alla bolognese",
    "Sugo all'arrabbiata",
    "Sugo di pomodoro e basilico",
    "Biscotti frollini",
    "Crackers salati",
    "Grissini torinesi",
    "Fette biscottate integrali",
    "Marmellata di albicocche",
    "Confettura extra di ciliegie",
    "Miele millefiori",
    "Crema spalmabile alle nocciole",
    "Cioccolato fondente 70%",
    "Latte UHT parzialmente scremato",
    "Yogurt intero alla fragola",
    "Mozzarella di bufala campana DOP",
    "Parmigiano Reggiano DOP 24 mesi",
    "Grana Padano DOP grattugiato",
    "Pecorino romano",
    "Prosciutto cotto alta qualità",
    "Salame Milano",
    "Mortadella Bologna IGP",
    "Würstel di pollo",
    "Pâté di olive nere",
    "Acqua minerale naturale",
    "Acqua frizzante",
    "Aranciata",
    "Succo di pesca",
    "Nettare di pera",
    "Birra chiara",
    "Vino rosso Chianti DOCG",
    "Prosecco DOC extra dry",
    "Crème caramel",
    "Panettone classico",
    "Pandoro",
    "Colomba pasquale",
    "Zucchero semolato",
    "Sale marino fino",
    "Ceci lessati",
    "Fagioli borlotti",
    "Lenticchie",
    "Piselli finissimi",
    "Tonno all'olio d'oliva",
    "Sgombro al naturale",
    "Carciofini sott'olio",
    "Funghi champignon trifolati",
    "Olive verdi denocciolate",
    "Capperi sotto sale",
    "Insalata mista (IV gamma)",
    "Pizza margherita surgelata",
    "Gelato al pistacchio",
    "Patatine classiche",
    "Taralli all'olio",
    "Frollini al cacao e nocciole",
    "Detersivo piatti al limone",
    "Ammorbidente fiori di loto",
    "Caffè decaffeinato",
    "Orzo perlato",
    "Cous cous",
    "Polenta istantanea",
    "Brodo granulare",
    "Maionese",
    "Ketchup",
    "Senape delicata",
};

inline const char* const Qualita[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "bio",
    "biologico",
    "classico",
    "senza glutine",
    "light",
    "piccante",
    "al naturale",
    "formato famiglia",
    "conf. risparmio",
    "più gusto",
    "ricetta tradizionale",
    "qualità oro",
    "0% grassi",
    "(offerta)",
};

inline const char* const Misure[] = {
    "",       "700 g", "400 g",   "1 kg",    "500 g", "250 g",  "1 L",   "1,5 L",  "0,75 L",
    "500 ml", "33 cl", "6x125 g", "4 x 1 L", "190 g", "2,5 kg", "125 g", "200 ml", "1000g",
};

inline const char* const Clienti[] = {
    "Conad",        "Coop",      "Esselunga",  "Carrefour", "Despar", "Crai",        "Sigma", "Selex",
    "Pam",          "Bennet",    "Lidl",       "Eurospin",  "Famila", "Il Gigante",  "Tigre", "Simply",
    "Iper",         "Penny",     "MD",         "Todis",     "Unes",   "Végé",        "Decò",  "Sì con te",
    "Ristorazione", "Export UE", "Export USA", "Catering",  "Horeca", "Gastronomia",
};

inline const char* const Brand[] = {
    "DEMO",           "SOLEADO",
    "CAMPI D'ORO",    "LA MASSERIA",
    "BONTÀ ITALIANE", "DOLCEVITA",
    "FRATELLI ROSSI", "TERRE DEL SUD",
    "CASCINA VERDE",  "L'ORTOLANO",
    "GRAN GUSTO",     "MONTEBELLO",
    "PRIMIZIE",       "SAPORI D'ITALIA",
    "VALLEVERDE",     "CAFFÈ ROMA",
    "MOLINO SANTA",   "PASTIFICIO 1920",
    "NONNA ROSA",     "BIO&NATURA",
    "DELIZIE",        "ARTE BIANCA",
    "MARE NOSTRUM",   "CONAD",
    "COOP",           "ESSELUNGA",
    "DESPAR",         "SELEX",
    "CRAI",           "PAM",
    "GIGLIO",         "AURORA",
    "SAN MARCO",      "VILLA FIORITA",
    "ETNA",           "CÒRDOBA",
    "ZEFIRO",         "ALBA",
    "ÈLITE",          "TRE SPIGHE",
};

inline const char* const Descrizioni2[] = {
    "Tomato puree",
    "Olive oil",
    "Prodotto in Italia",
    "Senza glutine",
    "Conservare in luogo fresco e asciutto",
    "Dopo l'apertura conservare in frigo",
    "Per la ristorazione",
    "Linea Bio",
    "Edizione limitata",
    "Ricetta della nonna",
    "Qualità superiore",
    "Confezione regalo",
    "Vetro a rendere",
    "Made in Italy",
    "Ideale per bruschette",
    "Può contenere tracce di frutta a guscio",
    "Senza lattosio",
    "Consumare entro 3 giorni dall'apertura",
    "Espositore da banco",
    "Promo 3x2",
    "Prezzo imposto € 1,99",
    "Agricoltura UE/non UE",
    "100% italiano",
    "Gusto intenso",
    "Cottura 9 minuti",
    "Pronto in 2'",
    "Vegano",
    "Fonte di fibre",
    "Senza conservanti",
    "Tomaten-Passata",
    "Café moulu",
    "Aceite de oliva",
    "Nuova ricetta",
    "Offerta lancio",
    "Solo per export",
    "Etichetta in lingua",
};

inline const char* const Formati[] = {
    "12 x 700 g",
    "6 x 1,5 L",
    "Cartone 24 pz",
    "Vaso vetro 314 ml",
    "Brick 1 L",
    "Busta 500 g",
    "Vassoio 4 pz",
    "Fardello 6 bottiglie PET",
    "Sacco 25 kg",
    "Espositore da banco",
    "Cassa 12 bottiglie",
    "Cartone 6 x 4 x 125 g",
    "Latta 5 L",
    "Secchiello 3 kg",
    "Pallet 80x120",
    "Scatola 20 pz",
    "Vassoio termoretratto",
    "Cartone 12 pz",
    "Cartone 24 x 33 cl",
    "Confezione 2 x 250 g",
    "Barattolo 400 g",
    "Tubetto 130 g",
    "Vaschetta 1 kg",
    "Sacchetto 1 kg",
    "Cesta natalizia",
    "Bauletto 750 g",
    "Astuccio 250 g",
    "Flacone 1 L",
    "Bag in box 3 L",
    "Damigiana 5 L",
};

inline const char* const Origini[] = {
    "Italia",        "Italia",         "Prodotto in Italia",
    "Origine UE",    "UE/non UE",      "Spagna",
    "Perù",          "Grecia",         "Sicilia",
    "Puglia",        "Emilia-Romagna", "Città di Castello",
    "Côte d'Ivoire", "Brasile",        "Paese d'origine: Italia",
};

inline const char* const Allergeni[] = {
    "Contiene glutine",
    "Può contenere tracce di soia",
    "Senza lattosio",
    "Contiene latte e derivati",
    "Conservare a +4 °C",
    "Conservare a -18 °C",
    "Allergeni: uova, sedano",
    "Nessun allergene",
    "Tracce di frutta a guscio",
    "Senza glutine - spiga barrata",
};

inline const char* const Note[] = {
    "ORD-2024/118",   "Listino B",       "Cliente estero",   "Verificare etichetta",  "N° 4471",
    "Fuori catalogo", "Rif. offerta 12", "Da rietichettare", "Sostituisce art. 1020", "Campionatura",
};

} // namespace voci

// The first description as a product of the table written by product `m`'s hand: kind, an optional
// quality, a size, sometimes the customer, at times all in upper case; at most 50 characters.
inline QString descrizioneDi(int m)
{
    QString d = scegli(voci::Prodotti, m, 10);
    for (const QString& parte : {scegli(voci::Qualita, m, 11), scegli(voci::Misure, m, 12)}) {
        if (!parte.isEmpty())
            d += QLatin1Char(' ') + parte;
    }
    if (capita(m, 13, 20))
        d += QStringLiteral(" - ") + scegli(voci::Clienti, m, 14);
    else if (capita(m, 13, 40))
        d += QStringLiteral(" cod. %1").arg(caso(m, 14) % 9000 + 1000);
    if (capita(m, 15, 30))
        d = d.toUpper();
    return entro50(d);
}

// Some products repeat the description of another (the same product under another customer's code);
// a few have none yet.
inline QString descrizioneProdotto(int i)
{
    if (capita(i, 16, 1))
        return QString();
    return descrizioneDi(capita(i, 17, 25) ? int(caso(i, 18) % quint64(i + 1)) : i);
}

inline QString brandProdotto(int i)
{
    return scegli(voci::Brand, i, 20);
}

// The text of a field that most products leave empty: empty but `percento` times in a hundred.
template <std::size_t N>
QString facoltativo(const char* const (&voci)[N], int i, int campo, int percento)
{
    return capita(i, campo, percento) ? scegli(voci, i, campo + 1) : QString();
}

inline QString descrizione2Prodotto(int i)
{
    QString d = facoltativo(voci::Descrizioni2, i, 30, 60);
    if (!d.isEmpty() && capita(i, 32, 30))
        d += QStringLiteral(" - ") + scegli(voci::Clienti, i, 33);
    if (capita(i, 34, 15))
        d = d.toUpper();
    return entro50(d);
}

// The customer's article code: often none, otherwise in the customer's own style.
inline QString codiceArticoloProdotto(int i)
{
    const int n = int(caso(i, 41) % 100000);
    switch (caso(i, 40) % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        return QString();
    case 4:
        return QStringLiteral("CL-%1").arg(n);
    case 5:
        return QStringLiteral("%1/B").arg(n);
    case 6:
        return QStringLiteral("ART. %1").arg(n);
    case 7:
        return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    case 8:
        return QStringLiteral("N° %1").arg(n);
    default:
        return QStringLiteral("%1_%2").arg(scegli(voci::Clienti, i, 42).left(3).toUpper()).arg(n);
    }
}

inline QString formatoProdotto(int i)
{
    return facoltativo(voci::Formati, i, 50, 85);
}

// The spare fields, as a station that names the first three uses them: origin, allergens, a note; the
// last two seldom filled.
inline QString dispProdotto(int i, int campo)
{
    switch (campo) {
    case 0:
        return facoltativo(voci::Origini, i, 60, 70);
    case 1:
        return facoltativo(voci::Allergeni, i, 62, 50);
    case 2:
        return facoltativo(voci::Note, i, 64, 25);
    case 3:
        return facoltativo(voci::Descrizioni2, i, 66, 8);
    default:
        return facoltativo(voci::Clienti, i, 68, 3);
    }
}

// The last production date, within the last three years; empty for a product never printed.
inline QString updateProdotto(int i)
{
    if (capita(i, 70, 10))
        return QString();
    return QDate(2024, 6, 30).addDays(-qint64(caso(i, 71) % 1095)).toString(QStringLiteral("dd/MM/yyyy"));
}

// Products `da` to `a` - 1 into the program folder's DataBase.mdb, in one transaction; the first fill
// (from 0) also adds their brands.
inline void riempiProdotti(int a, int da = 0)
{
    platform::Database db = ApriDataBase();
    db.begin();
    if (da == 0) {
        for (const char* brand : voci::Brand)
            db.exec(QStringLiteral("INSERT INTO Brand (Brand, DescBrand) VALUES (?, ?)"),
                    {QString::fromUtf8(brand), QString(QStringLiteral("Marchio ") + QString::fromUtf8(brand))});
    }
    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaProdotti, ColonneProdotti()));
    // Empty fields as the product form writes them, a blank for the second description, the customer's
    // code and the pack, an empty text for the others; or, in a row brought in from elsewhere, Null (a
    // Null QString binds as Null).
    const QVariant nessunNumero(QMetaType::fromType<double>());
    const QString vuoto = QStringLiteral("");
    const auto testo = [&vuoto](const QString& t) { return t.isEmpty() ? vuoto : t; };
    const auto vuotoDelModulo = [](const QString& t, int i, int campo) {
        return !t.isEmpty() ? t : capita(i, campo, 70) ? QStringLiteral(" ") : QString();
    };
    for (int i = da; i < a; ++i) {
        const int pezzi = int(caso(i, 80) % 24) + 1;
        const double netto = double(caso(i, 81) % 20000) / 1000.0 + 0.1;
        const double volume = double(caso(i, 85) % 3000) / 1000.0;
        const QVariantList v = {
            codiceProdotto(i),
            capita(i, 110, 50) ? testo(descrizioneProdotto(i)) : descrizioneProdotto(i),
            vuotoDelModulo(descrizione2Prodotto(i), i, 111),
            brandProdotto(i),
            capita(i, 1, 3) ? vuoto : gtinArticolo(i),
            capita(i, 2, 8) ? vuoto : gtinCartone(i),
            vuotoDelModulo(codiceArticoloProdotto(i), i, 112),
            double(caso(i, 90) % 6),
            capita(i, 91, 5) ? nessunNumero : QVariant(double(caso(i, 92) % 730 + 1)),
            int(caso(i, 93) % 4),
            capita(i, 94, 20) ? QStringLiteral("1") : QStringLiteral("0"),
            double(caso(i, 95) % 10),
            double(caso(i, 96) % 10),
            int(caso(i, 97) % 180) + 20,
            pezzi,
            int(caso(i, 98) % 9) + 1,
            capita(i, 99, 70) ? QVariant(0.0) : QVariant(double(caso(i, 100) % 10)),
            netto,
            netto * 1.08,
            capita(i, 101, 30) ? nessunNumero : QVariant(volume),
            vuotoDelModulo(formatoProdotto(i), i, 113),
            int(capita(i, 102, 10)),
            int(capita(i, 103, 5)),
            int(capita(i, 104, 2)),
            testo(dispProdotto(i, 0)),
            testo(dispProdotto(i, 1)),
            testo(dispProdotto(i, 2)),
            testo(dispProdotto(i, 3)),
            testo(dispProdotto(i, 4)),
            testo(updateProdotto(i)),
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
