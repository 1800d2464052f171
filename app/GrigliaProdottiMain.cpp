#include "GrigliaProdottiMain.h"

DefinizioneGriglia DefinizioneGrigliaMain()
{
    DefinizioneGriglia d = DefinizioneGrigliaProdotti();
    d.ColonneScritte = 13;
    d.SinistraBox = 120;
    d.AltoBox = 620;
    return d;
}
