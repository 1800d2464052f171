#include "Impostazioni.h"

#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/IniFile.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

void LeggiImpostazione(const QString& sezione, const QString& chiave, const QString& predefinito, const QString& file,
                       QString& risultato)
{
    QString valore = platform::IniFile(file).read(sezione, chiave, predefinito);
    // The profile call fills a C buffer: whatever stands after a NUL never reaches the caller.
    const qsizetype nul = valore.indexOf(QChar(0));
    if (nul >= 0)
        valore.truncate(nul);
    risultato = TrimSpazi(valore);
}

QString LeggiImpostazione(const QString& sezione, const QString& chiave, const QString& predefinito,
                          const QString& file)
{
    QString risultato;
    LeggiImpostazione(sezione, chiave, predefinito, file, risultato);
    return risultato;
}

bool ScriviImpostazione(const QString& sezione, const QString& chiave, const QString& valore, const QString& file,
                        QString* motivo)
{
    return platform::IniFile(file).write(sezione, chiave, valore, motivo);
}

void AvvisaImpostazioniNonSalvate(const QString& titolo, const QString& cosa, const QString& file,
                                  const QString& motivo)
{
    platform::msgBox(platform::MsgIcon::Exclamation, titolo,
                     QStringLiteral("Impossibile salvare %1 nel file %2 (%3): il file resta com'era.")
                         .arg(cosa, QFileInfo(file).fileName(), motivo));
}

namespace {

bool apribile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly);
}

} // namespace

std::optional<PosizioneFinestra> CaricaImpostazioni()
{
    StatoCondiviso& s = Stato();
    s.FileImpostazioni = platform::ProgramFolder::file(QStringLiteral("init.set"));
    s.FileFormati = platform::ProgramFolder::file(QStringLiteral("date.set"));
    if (!apribile(s.FileImpostazioni) || !apribile(s.FileFormati))
        return std::nullopt;

    s.IniFile = s.FileImpostazioni;
    const QString sezione = QStringLiteral("Settings");
    auto leggi = [&](const char* chiave, const QString& predefinito = QString()) {
        return LeggiImpostazione(sezione, QString::fromLatin1(chiave), predefinito, s.IniFile);
    };

    PosizioneFinestra pos;
    pos.Left = ValoreNumerico(leggi("MainLeft", QStringLiteral("0")));
    pos.Top = ValoreNumerico(leggi("MainTop", QStringLiteral("0")));
    pos.Width = ValoreNumerico(leggi("MainWidth", QStringLiteral("7200")));
    pos.Height = ValoreNumerico(leggi("MainHeight", QStringLiteral("3800")));

    s.NumeroPallet = leggi("SSCC", QStringLiteral("000000"));

    s.Prefisso1 = leggi("Prefisso1");
    s.Prefisso2 = leggi("Prefisso2");
    s.Suffisso1 = leggi("Suffisso1");
    s.Suffisso2 = leggi("Suffisso2");
    s.Prefisso1P = leggi("Prefisso1P");
    s.Prefisso2P = leggi("Prefisso2P");
    s.Suffisso1P = leggi("Suffisso1P");
    s.Suffisso2P = leggi("Suffisso2P");

    s.EtichettaBase = leggi("EtichettaBase");
    s.StampanteEtichette = leggi("PrtNome");

    s.CopieEtichetta = leggi("CopieEtichetta", QStringLiteral("1"));
    s.CopieRistampa = leggi("CopieRistampa", QStringLiteral("1"));

    s.PathDatabase = platform::ProgramFolder::file(QStringLiteral("DataBase/DataBase.mdb"));
    s.PathAttivita = platform::ProgramFolder::file(QStringLiteral("DataBase/Attivita.mdb"));
    s.TabellaProdotti = QStringLiteral("Prodotti");
    s.TabellaBrand = QStringLiteral("Brand");
    s.TabellaNumeratori = QStringLiteral("Numeratori");
    s.TabellaAttivita = QStringLiteral("Attivita");

    s.PackProdotti = leggi("PackProdotti", QStringLiteral("0"));
    s.PackPrinted = leggi("PackPrinted", QStringLiteral("0"));
    s.MesiPulizia = leggi("MesiPulizia", QStringLiteral("03"));
    s.LottoManuale = leggi("LottoManuale", QStringLiteral("0"));
    s.MemoData = leggi("MemoData", QStringLiteral("0"));

    for (int i = 1; i <= 5; ++i)
        s.RagioneSociale[i] = LeggiImpostazione(sezione, QStringLiteral("RagSociale") + QString::number(i), QString(),
                                                s.IniFile);
    for (int i = 1; i <= 5; ++i)
        s.EtichetteDisp[i] = LeggiImpostazione(sezione, QStringLiteral("Disp") + QString::number(i), QString(),
                                               s.IniFile);
    return pos;
}

void AvvisaImpostazioniMancanti()
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloApplicazione.toUpper(), MessaggioImpostazioniMancanti);
}
