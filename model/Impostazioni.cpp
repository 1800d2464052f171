#include "Impostazioni.h"

#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/IniFile.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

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

bool FlagImpostazione(const QString& testo)
{
    return testo == QLatin1String("1");
}

bool LottoManualeImpostazione(const QString& testo)
{
    return testo != QLatin1String("0");
}

int NumeroImpostazione(const QString& testo)
{
    return int(std::clamp<qint64>(ArrotondaPari(ValoreNumerico(testo)), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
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
    PercorsiFissi& f = Percorsi();
    f.FileImpostazioni = platform::ProgramFolder::file(QStringLiteral("init.set"));
    f.FileFormati = platform::ProgramFolder::file(QStringLiteral("date.set"));
    if (!apribile(f.FileImpostazioni) || !apribile(f.FileFormati))
        return std::nullopt;

    f.IniFile = f.FileImpostazioni;
    ImpostazioniStazione& s = Impostazioni();
    const QString sezione = QStringLiteral("Settings");
    auto leggi = [&](const char* chiave, const QString& predefinito = QString()) {
        return LeggiImpostazione(sezione, QString::fromLatin1(chiave), predefinito, f.IniFile);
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

    s.CopieEtichetta = NumeroImpostazione(leggi("CopieEtichetta", QStringLiteral("1")));
    s.CopieRistampa = NumeroImpostazione(leggi("CopieRistampa", QStringLiteral("1")));

    f.PathDatabase = platform::ProgramFolder::file(QStringLiteral("DataBase/DataBase.mdb"));
    f.PathAttivita = platform::ProgramFolder::file(QStringLiteral("DataBase/Attivita.mdb"));

    s.PackProdotti = FlagImpostazione(leggi("PackProdotti", QStringLiteral("0")));
    s.PackPrinted = FlagImpostazione(leggi("PackPrinted", QStringLiteral("0")));
    s.MesiPulizia = NumeroImpostazione(leggi("MesiPulizia", QStringLiteral("03")));
    s.LottoManuale = LottoManualeImpostazione(leggi("LottoManuale", QStringLiteral("0")));
    s.MemoData = FlagImpostazione(leggi("MemoData", QStringLiteral("0")));

    for (int i = 1; i <= 5; ++i)
        s.RagioneSociale[i] = LeggiImpostazione(sezione, QStringLiteral("RagSociale") + QString::number(i), QString(),
                                                f.IniFile);
    for (int i = 1; i <= 5; ++i)
        s.EtichetteDisp[i] = LeggiImpostazione(sezione, QStringLiteral("Disp") + QString::number(i), QString(),
                                               f.IniFile);
    return pos;
}

void AvvisaImpostazioniMancanti()
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloApplicazione.toUpper(), MessaggioImpostazioniMancanti);
}
