#include "Attesa.h"

namespace platform {

namespace {

Attesa*& attuale()
{
    static Attesa* a = nullptr;
    return a;
}

} // namespace

void Attesa::esegui(const QString& cosa, const std::function<void()>& lavoro)
{
    Q_UNUSED(cosa);
    lavoro();
}

void Attesa::eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro)
{
    Q_UNUSED(cosa);
    lavoro();
}

Attesa& Attesa::current()
{
    static Attesa predefinita;
    return attuale() ? *attuale() : predefinita;
}

void Attesa::setCurrent(Attesa* attesa)
{
    attuale() = attesa;
}

void inAttesa(const QString& cosa, const std::function<void()>& lavoro)
{
    Attesa::current().esegui(cosa, lavoro);
}

} // namespace platform
