#pragma once
// A failure inside the print library: an error number with its description, and the step of the
// routine where it happened when one is known. Drawing surfaces, the printer stand-in and the engine's
// setters throw it; the members that catch their own failures hand its number to the engine's error
// report, the others let it reach their caller, which shows it in the routine error box.

#include <QString>
#include <exception>

class ErroreStampa : public std::exception
{
public:
    explicit ErroreStampa(int numero, int linea = 0);
    ErroreStampa(int numero, const QString& descrizione, int linea = 0);

    int numero() const { return numero_; }
    const QString& descrizione() const { return descrizione_; }
    int linea() const { return linea_; } // 0 when unknown
    const char* what() const noexcept override { return "ErroreStampa"; }

    // The error numbers the library raises.
    static constexpr int ArgomentoNonValido = 5;
    static constexpr int OggettoNonImpostato = 91;
    static constexpr int ValoreProprietaNonValido = 380;
    static constexpr int IndiceProprietaNonValido = 381;
    static constexpr int ImmagineNonValida = 481;
    static constexpr int ErroreStampante = 482;

private:
    int numero_;
    QString descrizione_;
    int linea_;
};

// The description that belongs to an error number, as the operator reads it.
QString DescrizioneErrore(int numero);

// The routine error box: critical icon, the given title ("LumoPrint.Class_Initialize"), and the text
// "<number>- <description>", followed by " Linea errore <line>" when the step is known.
void MostraErroreRoutine(const QString& titolo, const ErroreStampa& errore);
