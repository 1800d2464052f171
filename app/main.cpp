#include "FinestreCollegate.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "IstanzaUnica.h"
#include "StampaCollegata.h"
#include "model/DatiEsempio.h"
#include "model/Impostazioni.h"
#include "platform/db/Database.h"
#include "platform/Memoria.h"
#include "print/LumoPrint.h"
#include "platform/ui/CaratteriConAlt.h"
#include "platform/ui/Pulsanti.h"
#include "platform/ui/Traduzioni.h"
#include "platform/ui/AttesaFinestra.h"
#include "platform/ui/WidgetMessenger.h"
#include "designer/FrmCreaModulo.h"
#include "preview/InstallaAnteprima.h"

#include <QApplication>
#include <QLocale>
#include <memory>

int main(int argc, char** argv)
{
    platform::TieniMemoriaLiberata();
    QApplication app(argc, argv);
    QApplication::setApplicationName(TitoloApplicazione);
    // The program ends when the main window unloads, not when the splash (the first window) closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The station speaks Italian whatever the machine's regional settings: dates, months and numbers in
    // Qt's own dialogs as in the forms.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    platform::ui::CaricaTraduzioniQt(app);
    // As on Windows, a key pressed with Alt held types nothing into a box: it only looks for an access
    // letter.
    platform::IgnoraCaratteriConAlt();
    QApplication::setFont(platform::CarattereModulo(8.25));

    platform::WidgetMessenger messenger;
    platform::Messenger::setCurrent(&messenger);
    // A long wait once the windows are up shows what the station waits for.
    platform::ui::AttesaFinestra attesa;
    platform::Attesa::setCurrent(&attesa);
    // "Anteprima" on: every label run and reprint shows its pages in the preview window.
    InstallaAnteprima();

    IstanzaUnica istanza;
    FinestreMenuCollegate finestre;
    // "&Edit Etichette" opens the layout designer through the engine.
    LumoPrint::ImpostaFinestraDesigner(&ApriCreaModulo);
    ModuloStampaCollegato stampa;
    std::unique_ptr<FrmMain> principale;

    FrmSplash splash(istanza, [&]() -> QWidget* {
        principale = std::make_unique<FrmMain>(stampa, finestre, &istanza);
        QObject::connect(principale.get(), &FrmMain::programmaTerminato, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        // A first start makes the station's databases: the archive, and the new DataBase.mdb with an
        // example product to scan and print, once the settings are found (a refused start writes nothing).
        principale->impostaPreparazioneDati([] { CreaDatiEsempioSeNuovo(); });
        if (!principale->carica())
            return nullptr;
        return principale.get();
    });
    if (!splash.carica())
        return 0;
    splash.show();
    splash.repaint();
    const int esito = app.exec();
    // The databases kept open for the station's life are closed (their journals folded back) before
    // the station's lock goes.
    principale.reset();
    platform::Database::closeIdle();
    return esito;
}
