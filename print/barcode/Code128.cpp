#include "Code128.h"

namespace {

// Bar and space widths of the symbol characters 0-105, in modules; the stop character has seven.
constexpr const char* Motivi[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr const char* MotivoStop = "2331112";
constexpr int StartA = 103;
constexpr int StartC = 105;

void aggiungi(QList<bool>& moduli, const char* motivo)
{
    bool barra = true;
    for (const char* w = motivo; *w; ++w, barra = !barra)
        for (int i = 0; i < *w - '0'; ++i)
            moduli.append(barra);
}

EsitoBarcode<QList<bool>> rifiuto(const QString& motivo)
{
    return EsitoBarcode<QList<bool>>::fallito(CodiceErroreBarcode::DatiNonValidi, motivo);
}

} // namespace

EsitoBarcode<QList<bool>> CodificaCode128(const QByteArray& dati, SetCode128 set)
{
    if (dati.isEmpty())
        return rifiuto(QStringLiteral("nessun dato da codificare"));

    QList<int> valori;
    if (set == SetCode128::A) {
        valori.append(StartA);
        for (const char b : dati) {
            const int k = static_cast<uchar>(b);
            if (k > 95)
                return rifiuto(QStringLiteral("il carattere di codice %1 non è nel set A (ammessi i codici 0-95: "
                                              "maiuscole, cifre, punteggiatura e caratteri di controllo)")
                                   .arg(k));
            valori.append(k < 32 ? k + 64 : k - 32);
        }
    } else {
        if (dati.size() % 2 != 0)
            return rifiuto(QStringLiteral("il set C codifica coppie di cifre: %1 cifre").arg(dati.size()));
        valori.append(StartC);
        for (qsizetype i = 0; i < dati.size(); i += 2) {
            const char a = dati.at(i);
            const char b = dati.at(i + 1);
            if (a < '0' || a > '9' || b < '0' || b > '9')
                return rifiuto(QStringLiteral("il set C codifica solo cifre"));
            valori.append((a - '0') * 10 + (b - '0'));
        }
    }

    int somma = valori.front();
    for (qsizetype i = 1; i < valori.size(); ++i)
        somma = (somma + static_cast<int>(i) * valori.at(i)) % 103;

    QList<bool> moduli;
    moduli.reserve(11 * (valori.size() + 1) + 13);
    for (const int v : std::as_const(valori))
        aggiungi(moduli, Motivi[v]);
    aggiungi(moduli, Motivi[somma]);
    aggiungi(moduli, MotivoStop);
    return EsitoBarcode<QList<bool>>::riuscito(moduli);
}
