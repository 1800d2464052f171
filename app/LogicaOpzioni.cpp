#include "LogicaOpzioni.h"

#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/PercorsoModulo.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

QString leggi(const QString& chiave, const QString& predefinito = {})
{
    return LeggiImpostazione(LogicaOpzioni::Sezione, chiave, predefinito, Percorsi().IniFile);
}

// A check box takes the stored number as its state; a number it cannot show leaves it as it was.
void statoCasella(int& casella, const QString& valore)
{
    const int n = NumeroImpostazione(valore);
    if (n >= 0 && n <= 2)
        casella = n;
}

// The entry of a copies list at the stored number's position (1 is the first); none outside 1 to 4.
void sceltaCopie(ListaScelta& lista, const QString& valore)
{
    lista.voci = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const int n = NumeroImpostazione(valore);
    lista.scelta = n >= 1 && n <= lista.voci.size() ? n - 1 : -1;
}

// The count a copies list stores: 0 when none is chosen.
int copie(const ListaScelta& lista)
{
    return lista.scelta + 1;
}

// A box's number in a mask of zeros; a negative number keeps the text as typed.
void inZeri(QString& testo, int cifre)
{
    if (ValoreNumerico(testo) < 0)
        return;
    testo = FormatoCifre(ValoreNumerico(testo), cifre);
}

const QString TitoloOpzioni = QStringLiteral("Proprietà");

} // namespace

bool LogicaOpzioni::ferma(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::Exclamation, TitoloOpzioni, testo);
    fuoco_ = casella;
    return false;
}

bool LogicaOpzioni::controlla()
{
    const CampiOpzioni& c = campi_;
    fuoco_.clear();
    // A number box; `plurale` for a name such as "I Mesi ...".
    auto cifre = [this](const QString& testo, const QString& nome, bool plurale, const QString& casella) {
        if (ValoreNumerico(testo) < 0)
            return ferma(nome
                             + (plurale ? QStringLiteral(" non possono essere negativi")
                                        : QStringLiteral(" non può essere negativo")),
                         casella);
        if (!SoloCifre(testo))
            return ferma(nome
                             + (plurale ? QStringLiteral(" devono contenere solo cifre")
                                        : QStringLiteral(" deve contenere solo cifre")),
                         casella);
        return true;
    };
    auto scrivibile = [this](const QString& testo, const QString& nome, const QString& casella) {
        const QString fuori = platform::cp1252::unencodable(testo);
        if (fuori.isEmpty())
            return true;
        return ferma(nome + QStringLiteral(" contiene caratteri che non possono essere salvati: ") + fuori, casella);
    };
    auto membro = [](const char* nome, size_t i) -> QString {
        return QString::fromLatin1(nome) + QLatin1Char('_') + QString::number(i);
    };

    if (!cifre(c.cdNazione, QStringLiteral("Il Codice Nazione"), false, QStringLiteral("cdNazione"))
        || !cifre(c.cdAzienda, QStringLiteral("Il Codice Azienda"), false, QStringLiteral("cdAzienda")))
        return false;

    // The print run looks the base layout up in the Label folder by this name alone.
    if (const PercorsoModuloEsito file = PercorsoModulo(TrimSpazi(c.txtEtich)); !file.errore.isEmpty())
        return ferma(file.errore, QStringLiteral("txtEtich"));
    if (!scrivibile(c.txtEtich, QStringLiteral("L'Etichetta Base"), QStringLiteral("txtEtich")))
        return false;

    // In the order of the writes: Prefisso1, Prefisso2, Suffisso1, Suffisso2, then the previous year's.
    for (size_t anno = 0; anno < 2; ++anno) {
        const QString quale = anno == 0 ? QStringLiteral("A.Corso") : QStringLiteral("A.Precedente");
        for (const bool prefisso : {true, false}) {
            for (size_t col = 0; col < 2; ++col) {
                const size_t i = anno * 2 + col;
                const QString nome = (prefisso ? QStringLiteral("Il Prefisso Lotto ")
                                               : QStringLiteral("Il Suffisso Lotto "))
                                     + quale + QLatin1Char(' ') + QString::number(col + 1);
                if (!scrivibile(prefisso ? c.txtPrefisso[i] : c.txtSuffisso[i], nome,
                                membro(prefisso ? "txtPrefisso" : "txtSuffisso", i)))
                    return false;
            }
        }
    }

    if (!cifre(TrimSpazi(c.txtMesi), QStringLiteral("I Mesi conservazione Attività"), true, QStringLiteral("txtMesi")))
        return false;

    for (size_t i = 0; i < c.txtAzienda.size(); ++i) {
        if (!scrivibile(c.txtAzienda[i], QStringLiteral("La riga %1 della Ragione Sociale").arg(i + 1),
                        membro("txtAzienda", i)))
            return false;
    }
    for (size_t i = 0; i < c.txtDisp.size(); ++i) {
        if (!scrivibile(c.txtDisp[i], QStringLiteral("La Descrizione campo a disp.%1").arg(i + 1),
                        membro("txtDisp", i)))
            return false;
    }
    return true;
}

LogicaOpzioni::LogicaOpzioni(QStringList stampanti)
    : stampanti_(std::move(stampanti))
{
    // The printer list sorts itself as the system's sorted lists do: without regard to case.
    std::stable_sort(stampanti_.begin(), stampanti_.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void LogicaOpzioni::LoadPropertySettings()
{
    CampiOpzioni& c = campi_;

    // The extension digit is not shown: saving always writes "3".
    const QString azienda = leggi(QStringLiteral("Azienda"), QStringLiteral("3801234567"));
    c.cdNazione = azienda.mid(1, 2);
    c.cdAzienda = azienda.mid(3, 7);

    c.txtPrefisso[0] = leggi(QStringLiteral("Prefisso1"));
    c.txtPrefisso[1] = leggi(QStringLiteral("Prefisso2"));
    c.txtSuffisso[0] = leggi(QStringLiteral("Suffisso1"));
    c.txtSuffisso[1] = leggi(QStringLiteral("Suffisso2"));
    c.txtPrefisso[2] = leggi(QStringLiteral("Prefisso1P"));
    c.txtPrefisso[3] = leggi(QStringLiteral("Prefisso2P"));
    c.txtSuffisso[2] = leggi(QStringLiteral("Suffisso1P"));
    c.txtSuffisso[3] = leggi(QStringLiteral("Suffisso2P"));

    c.txtEtich = leggi(QStringLiteral("EtichettaBase"));

    statoCasella(c.chkAnteprima, leggi(QStringLiteral("Anteprima"), QStringLiteral("0")));
    statoCasella(c.chkProdotti, leggi(QStringLiteral("PackProdotti"), QStringLiteral("0")));
    statoCasella(c.chkAttivita, leggi(QStringLiteral("PackPrinted"), QStringLiteral("0")));

    c.txtMesi = leggi(QStringLiteral("MesiPulizia"), QStringLiteral("03"));

    // The entries are selected one after the other until the stored name: when none has it, the last
    // entry stays selected.
    const QString stampante = leggi(QStringLiteral("PrtNome"));
    c.cboPrinter.voci = stampanti_;
    c.cboPrinter.scelta = -1;
    for (int i = 0; i < c.cboPrinter.voci.size(); ++i) {
        c.cboPrinter.scelta = i;
        if (c.cboPrinter.voci.at(i) == stampante)
            break;
    }

    sceltaCopie(c.cmbCopieA, leggi(QStringLiteral("CopieEtichetta"), QStringLiteral("1")));
    sceltaCopie(c.cmbCopieR, leggi(QStringLiteral("CopieRistampa"), QStringLiteral("1")));

    for (int i = 0; i < 5; ++i)
        c.txtAzienda[i] = leggi(QStringLiteral("RagSociale") + QString::number(i + 1));
    for (int i = 0; i < 5; ++i)
        c.txtDisp[i] = leggi(QStringLiteral("Disp") + QString::number(i + 1));

    statoCasella(c.chkLotto, leggi(QStringLiteral("LottoManuale"), QStringLiteral("0")));
    statoCasella(c.chkProduzione, leggi(QStringLiteral("MemoData"), QStringLiteral("0")));
}

bool LogicaOpzioni::SavePropertySettings()
{
    if (!controlla())
        return false;
    const CampiOpzioni& c = campi_;
    ImpostazioniStazione& s = Impostazioni();
    const QString file = Percorsi().IniFile;
    bool scritte = true;
    QString motivo; // of the first key that could not be written
    // A key's setting takes effect only once the key is written: one that could not be written stays for
    // this run as it was, and as the file keeps it for the next.
    auto scrivi = [&](const QString& chiave, const QString& valore) {
        QString perche;
        if (ScriviImpostazione(Sezione, chiave, valore, file, &perche))
            return true;
        if (std::exchange(scritte, false))
            motivo = perche;
        return false;
    };

    scrivi(QStringLiteral("Azienda"), QStringLiteral("3") + c.cdNazione + c.cdAzienda);

    if (scrivi(QStringLiteral("EtichettaBase"), c.txtEtich))
        s.EtichettaBase = TrimSpazi(c.txtEtich);

    const QString anteprima = QString::number(c.chkAnteprima);
    if (scrivi(QStringLiteral("Anteprima"), anteprima))
        s.AnteprimaStampa = FlagImpostazione(anteprima);

    const std::array<std::pair<const char*, QString ImpostazioniStazione::*>, 8> lotto{{
        {"Prefisso1", &ImpostazioniStazione::Prefisso1},
        {"Prefisso2", &ImpostazioniStazione::Prefisso2},
        {"Suffisso1", &ImpostazioniStazione::Suffisso1},
        {"Suffisso2", &ImpostazioniStazione::Suffisso2},
        {"Prefisso1P", &ImpostazioniStazione::Prefisso1P},
        {"Prefisso2P", &ImpostazioniStazione::Prefisso2P},
        {"Suffisso1P", &ImpostazioniStazione::Suffisso1P},
        {"Suffisso2P", &ImpostazioniStazione::Suffisso2P},
    }};
    const std::array<QString, 8> testiLotto{c.txtPrefisso[0], c.txtPrefisso[1], c.txtSuffisso[0], c.txtSuffisso[1],
                                            c.txtPrefisso[2], c.txtPrefisso[3], c.txtSuffisso[2], c.txtSuffisso[3]};
    for (size_t i = 0; i < lotto.size(); ++i) {
        if (scrivi(QString::fromLatin1(lotto[i].first), testiLotto[i]))
            s.*lotto[i].second = testiLotto[i];
    }

    // The archive upkeep reads these three at start only: the shared state keeps what this run started with.
    scrivi(QStringLiteral("PackProdotti"), QString::number(c.chkProdotti));
    scrivi(QStringLiteral("PackPrinted"), QString::number(c.chkAttivita));
    scrivi(QStringLiteral("MesiPulizia"), FormatoCifre(ValoreNumerico(c.txtMesi), 3));

    const QString stampante = TrimSpazi(c.cboPrinter.testo());
    if (scrivi(QStringLiteral("PrtNome"), stampante))
        s.StampanteEtichette = stampante;

    if (scrivi(QStringLiteral("CopieEtichetta"), QString::number(copie(c.cmbCopieA))))
        s.CopieEtichetta = copie(c.cmbCopieA);
    if (scrivi(QStringLiteral("CopieRistampa"), QString::number(copie(c.cmbCopieR))))
        s.CopieRistampa = copie(c.cmbCopieR);

    for (size_t i = 0; i < 5; ++i) {
        if (scrivi(QStringLiteral("RagSociale") + QString::number(i + 1), c.txtAzienda[i]))
            s.RagioneSociale[i + 1] = c.txtAzienda[i];
    }
    for (size_t i = 0; i < 5; ++i) {
        if (scrivi(QStringLiteral("Disp") + QString::number(i + 1), c.txtDisp[i]))
            s.EtichetteDisp[i + 1] = c.txtDisp[i];
    }

    const QString lottoManuale = QString::number(c.chkLotto);
    if (scrivi(QStringLiteral("LottoManuale"), lottoManuale))
        s.LottoManuale = LottoManualeImpostazione(lottoManuale);
    const QString memoData = QString::number(c.chkProduzione);
    if (scrivi(QStringLiteral("MemoData"), memoData))
        s.MemoData = FlagImpostazione(memoData);

    if (!scritte)
        platform::msgBox(platform::MsgIcon::Exclamation, TitoloApplicazione,
                         QStringLiteral("Impossibile salvare tutte le impostazioni nel file %1 (%2): "
                                        "le impostazioni non salvate restano quelle di prima.")
                             .arg(QFileInfo(file).fileName(), motivo));
    return scritte;
}

void LogicaOpzioni::esciPrefisso(int indice)
{
    campi_.txtPrefisso.at(indice) = campi_.txtPrefisso.at(indice).toUpper();
}

void LogicaOpzioni::esciSuffisso(int indice)
{
    campi_.txtSuffisso.at(indice) = campi_.txtSuffisso.at(indice).toUpper();
}

void LogicaOpzioni::esciNazione()
{
    inZeri(campi_.cdNazione, 2);
}

void LogicaOpzioni::esciAzienda()
{
    inZeri(campi_.cdAzienda, 7);
}

void LogicaOpzioni::esciMesi()
{
    if (NumeroImpostazione(campi_.txtMesi) == 0)
        campi_.txtMesi = QStringLiteral("3");
    inZeri(campi_.txtMesi, 3);
}

void LogicaOpzioni::etichettaScelta(const QString& percorso)
{
    campi_.txtEtich = QFileInfo(percorso).fileName();
}
