#pragma once
// A disk that fills up, played with a file-size limit on the process: while a LimiteFile lives, every
// write of this process past `byte` of a file fails (SIGXFSZ ignored, so the write just fails, as on a
// full disk). The limit and the signal's handling are put back when it goes.

#include <csignal>
#include <sys/resource.h>

class LimiteFile
{
public:
    explicit LimiteFile(rlim_t byte)
    {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuovo = prima_;
        nuovo.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &nuovo);
    }
    ~LimiteFile()
    {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

private:
    rlimit prima_{};
    void (*segnale_)(int) = nullptr;
};
