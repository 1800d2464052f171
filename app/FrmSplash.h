#pragma once
// The splash window: refuses a second running copy of the program, shows the title, the version and
// the "Caricamento" animation, and 2.2 seconds later has the main window created and loaded, closes
// itself and shows the main window. While the main window loads, the splash is the station's
// platform::Attesa: a long step of the load (a database made by an older version being upgraded) runs
// beside the animation, which keeps turning, with a word of what is being done under it.

#include "AnimazioneCaricamento.h"
#include "platform/Attesa.h"

#include <QDialog>
#include <functional>

class IstanzaUnica;
class QLabel;
class QTimer;

class FrmSplash : public QDialog, public platform::Attesa
{
    Q_OBJECT

public:
    // Creates and loads the main window; nothing when the load ended the program (its message shown).
    using CaricaMain = std::function<QWidget*()>;

    FrmSplash(IstanzaUnica& istanza, CaricaMain caricaMain, QWidget* parent = nullptr);

    // The splash's load. False when another copy of the program is running: the message has been shown
    // and the program ends without touching any file.
    bool carica();

    // The start tick (Timer1): the main window's load, then the splash goes and the main window shows.
    void avvia();

    // Runs `lavoro` on a thread of its own while `cosa` shows under the loading text and the splash's
    // events go on (the animation turns, the window repaints); the operator's input waits meanwhile.
    void esegui(const QString& cosa, const std::function<void()>& lavoro) override;

    const AnimazioneCaricamento& animazione() const { return animazione_; }
    QTimer* timerAvvio() const { return timer1_; }
    QTimer* timerAnimazione() const { return timer2_; }

    static inline const QString MessaggioGiaCaricato = QStringLiteral("Il programma risulta già caricato in memoria");

private:
    void animazioneTick();

    IstanzaUnica& istanza_;
    CaricaMain caricaMain_;
    AnimazioneCaricamento animazione_;
    QLabel* lblProductName_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblCompany_ = nullptr;
    QLabel* lblRicercaRete_ = nullptr;
    QLabel* lblAttesa_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
};
