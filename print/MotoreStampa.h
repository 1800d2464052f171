#pragma once
// The one print engine of the program, through which the print and reprint forms print their labels and
// the properties dialog opens the layout designer. Created on first use, with the printer that
// StampanteEtichette names at that moment, and kept until the program ends.

class LumoPrint;

LumoPrint& MotoreStampa();
