#include "ErroreStampa.h"

#include "platform/Messenger.h"

ErroreStampa::ErroreStampa(int numero, int linea)
    : ErroreStampa(numero, DescrizioneErrore(numero), linea)
{
}

ErroreStampa::ErroreStampa(int numero, const QString& descrizione, int linea)
    : numero_(numero)
    , descrizione_(descrizione)
    , linea_(linea)
{
}

QString DescrizioneErrore(int numero)
{
    switch (numero) {
    case 5:
        return QStringLiteral("Chiamata di routine o argomento non validi");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Memoria esaurita");
    case 9:
        return QStringLiteral("Indice non incluso nell'intervallo");
    case 11:
        return QStringLiteral("Divisione per zero");
    case 13:
        return QStringLiteral("Tipo non corrispondente");
    case 53:
        return QStringLiteral("Impossibile trovare il file");
    case 70:
        return QStringLiteral("Autorizzazione negata");
    case 75:
        return QStringLiteral("Errore di accesso al percorso/file");
    case 91:
        return QStringLiteral("Variabile oggetto o variabile del blocco With non impostata");
    case 380:
        return QStringLiteral("Valore della proprietà non valido");
    case 381:
        return QStringLiteral("Indice della matrice di proprietà non valido");
    case 481:
        return QStringLiteral("Immagine non valida");
    case 482:
        return QStringLiteral("Errore della stampante");
    default:
        return QStringLiteral("Errore definito dall'applicazione o dall'oggetto");
    }
}

void MostraErroreRoutine(const QString& titolo, const ErroreStampa& errore)
{
    QString testo = QString::number(errore.numero()) + QStringLiteral("- ") + errore.descrizione();
    if (errore.linea() != 0)
        testo += QStringLiteral(" Linea errore ") + QString::number(errore.linea());
    platform::msgBox(platform::MsgIcon::Critical, titolo, testo);
}
