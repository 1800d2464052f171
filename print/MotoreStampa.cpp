#include "MotoreStampa.h"

#include "LumoPrint.h"

LumoPrint& MotoreStampa()
{
    // Never destroyed: the engine and the printer it holds outlive every window that prints.
    static LumoPrint* motore = new LumoPrint;
    return *motore;
}
