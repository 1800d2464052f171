#pragma once
// The splash window: refuses a second running copy of the program, shows the title, the version and
// the "Caricamento" animation, and 2.2 seconds later has the main window created and loaded, closes
// itself and shows the main window.

#include "AnimazioneCaricamento.h"

#include <QDialog>
#include <functional>

class IstanzaUnica;
class QLabel;
class QTimer;

class FrmSplash : public QDialog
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
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
};
