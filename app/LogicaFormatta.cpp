#include "LogicaFormatta.h"

#include "model/Formati.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"

namespace {

QString chiave(int numero)
{
    return FormatoZeri(numero, 2);
}

QString senzaBlanchiFinali(const QString& testo)
{
    qsizetype n = testo.size();
    while (n > 0 && testo.at(n - 1) == QLatin1Char(' '))
        --n;
    return testo.left(n);
}

} // namespace

const std::array<QString, LogicaFormatta::NumeroSegnaposti>& LogicaFormatta::Segnaposti()
{
    static const std::array<QString, NumeroSegnaposti> s{
        QStringLiteral("«GG»"),  QStringLiteral("«MM»"),  QStringLiteral("«AA»"), QStringLiteral("«AAAA»"),
        QStringLiteral("«JJJ»"), QStringLiteral("«DDD»"), QStringLiteral("«hh»"), QStringLiteral("«mm»"),
        QStringLiteral("«p1»"),  QStringLiteral("«p2»"),  QStringLiteral("«s1»"), QStringLiteral("«s2»"),
        QStringLiteral("«A»"),
    };
    return s;
}

const std::array<QString, LogicaFormatta::NumeroSegnaposti>& LogicaFormatta::Suggerimenti()
{
    static const std::array<QString, NumeroSegnaposti> s{
        QStringLiteral("Giorno 2 cifre"),
        QStringLiteral("Mese 2 cifre"),
        QStringLiteral("Anno 2 cifre"),
        QStringLiteral("Anno 4 cifre"),
        QStringLiteral("Giorno giuliano 3 cifre"),
        QStringLiteral("Data produzione"),
        QStringLiteral("Ora 2 cifre"),
        QStringLiteral("Minuti 2 cifre"),
        QStringLiteral("Prefisso Lotto Anno in Corso"),
        QStringLiteral("Prefisso Lotto Anno Precedente"),
        QStringLiteral("Suffisso Lotto Anno in Corso"),
        QStringLiteral("Suffisso Lotto Anno Precedente"),
        QStringLiteral("Anno 1 cifra"),
    };
    return s;
}

LogicaFormatta::LogicaFormatta(QString tipo)
    : tipo_(std::move(tipo))
{
}

QString LogicaFormatta::sezione() const
{
    if (tipo_ == QLatin1String("0"))
        return QStringLiteral("Produzione");
    if (tipo_ == QLatin1String("1"))
        return QStringLiteral("TMC");
    if (tipo_ == QLatin1String("2"))
        return QStringLiteral("Lotto");
    return {};
}

std::array<bool, LogicaFormatta::NumeroSegnaposti> LogicaFormatta::pulsantiVisibili() const
{
    // The dates' five for every kind, hours and minutes for the production date and the lot, the rest
    // for the lot only.
    std::array<bool, NumeroSegnaposti> v{};
    for (int i = 0; i < NumeroSegnaposti; ++i)
        v[size_t(i)] = i < 5 || tipo_ == QLatin1String("2") || (tipo_ == QLatin1String("0") && (i == 6 || i == 7));
    return v;
}

QString LogicaFormatta::RigaLista(const QString& chiave, const QString& formato, const QString& esempio)
{
    // Each column cut to its width without splitting a character, then padded.
    const auto colonna = [](const QString& testo, int larghezza) {
        return platform::TagliaTesto(testo, larghezza).leftJustified(larghezza, QLatin1Char(' '));
    };
    return colonna(chiave, LarghezzaCodice) + colonna(formato, LarghezzaTesto) + colonna(esempio, LarghezzaTesto);
}

QString LogicaFormatta::esempio(const QString& formato) const
{
    return EspandiFormato(TrimSpazi(formato), platform::Clock::now(), EsempioProduzione);
}

bool LogicaFormatta::inModifica() const
{
    return !TrimSpazi(txtCorso).isEmpty();
}

void LogicaFormatta::aRiposo()
{
    txtCorso.clear();
    txtFormato.clear();
    txtEsempio.clear();
    fraModif = false;
}

bool LogicaFormatta::CaricaFormati()
{
    const QString s = sezione();
    if (s.isEmpty())
        return false;
    ListaDati.clear();
    for (int n = 0; n <= 99; ++n) {
        const QString valore = LeggiImpostazione(s, chiave(n), QString(), Percorsi().FileFormati);
        if (TrimSpazi(valore).isEmpty())
            continue;
        ListaDati.append(RigaLista(chiave(n), valore, esempio(valore)));
    }
    aRiposo();
    return true;
}

void LogicaFormatta::seleziona(int riga)
{
    if (inModifica() || riga < 0 || riga >= ListaDati.size())
        return;
    const QString& linea = ListaDati.at(riga);
    txtCorso = linea;
    // The line holds only the first 35 characters of a format, or fewer where a character would not fit
    // whole: the format is taken whole from the file.
    txtFormato = LeggiImpostazione(sezione(), linea.left(2),
                                   senzaBlanchiFinali(linea.mid(LarghezzaCodice, LarghezzaTesto)),
                                   Percorsi().FileFormati);
    txtEsempio = senzaBlanchiFinali(linea.mid(LarghezzaCodice + LarghezzaTesto, LarghezzaTesto));
    fraModif = true;
}

void LogicaFormatta::aggiungi()
{
    if (inModifica())
        return;
    int numero = int(ListaDati.size());
    for (int i = 0; i < ListaDati.size(); ++i) {
        if (ValoreNumerico(ListaDati.at(i).left(2)) != i) {
            numero = i;
            break;
        }
    }
    // Number 100 would be written as key "10" over a format in use.
    if (numero > 99) {
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Inserimento Formati"),
                         QStringLiteral("Tutti i formati da 00 a 99 sono già in uso: eliminarne uno per "
                                        "inserire un nuovo formato"));
        return;
    }
    txtCorso = chiave(numero);
    txtFormato.clear();
    txtEsempio.clear();
    fraModif = true;
}

void LogicaFormatta::formatoCambiato()
{
    if (!TrimSpazi(txtFormato).isEmpty())
        txtEsempio = esempio(txtFormato);
}

void LogicaFormatta::formatoLasciato(int posizione)
{
    txtPosiz = QString::number(posizione);
}

bool LogicaFormatta::segnaposto(int indice)
{
    if (txtPosiz.isEmpty() || indice < 0 || indice >= NumeroSegnaposti)
        return false;
    qint64 p = ArrotondaPari(ValoreNumerico(txtPosiz));
    if (p < 0)
        return false;
    // A caret left over from a longer text of an earlier edit: the placeholder goes at the end.
    p = std::min<qint64>(p, txtFormato.size());
    const QString& s = Segnaposti()[size_t(indice)];
    if (txtFormato.size() + s.size() > LunghezzaMassima)
        return false;
    txtFormato.insert(p, s);
    cursore_ = int(p + s.size());
    formatoCambiato();
    return true;
}

void LogicaFormatta::aggiorna()
{
    const QString formato = TrimSpazi(txtFormato);
    if (formato.isEmpty())
        return;
    if (const QString fuori = platform::cp1252::unencodable(formato); !fuori.isEmpty()) {
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Aggiornamento Formati"),
                         QStringLiteral("Il formato contiene caratteri che non possono essere salvati: ") + fuori);
        return;
    }
    if (formato.size() > LunghezzaMassima) {
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Aggiornamento Formati"),
                         QStringLiteral("Il formato è lungo %1 caratteri: se ne possono salvare al massimo %2")
                             .arg(formato.size())
                             .arg(LunghezzaMassima));
        return;
    }
    // A format the file could not take stays in the edit area, so that it is not lost.
    QString motivo;
    if (!ScriviImpostazione(sezione(), txtCorso.left(2), formato, Percorsi().FileFormati, &motivo)) {
        AvvisaImpostazioniNonSalvate(QStringLiteral("Aggiornamento Formati"), QStringLiteral("il formato"),
                                     Percorsi().FileFormati, motivo);
        return;
    }
    CaricaFormati();
}

void LogicaFormatta::rilascia()
{
    aRiposo();
}

void LogicaFormatta::elimina()
{
    if (platform::msgBox(platform::MsgIcon::None, QStringLiteral("Eliminazione Formati"),
                         QStringLiteral("Sei sicuro di voler eliminare il Formato ?"), platform::MsgButtons::YesNo)
        != platform::MsgAnswer::Yes)
        return;
    QString motivo;
    if (!ScriviImpostazione(sezione(), txtCorso.left(2), QString(), Percorsi().FileFormati, &motivo))
        AvvisaImpostazioniNonSalvate(QStringLiteral("Eliminazione Formati"),
                                     QStringLiteral("l'eliminazione del formato"), Percorsi().FileFormati, motivo);
    CaricaFormati();
}
