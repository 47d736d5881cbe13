// The main of a program of test suites: its first argument names the suite
// to run, the others go to QtTest as they would to a program of one suite.
// Each suite registers its own main (Prueba.h) before this one starts.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace Pruebas {
namespace {
std::map<std::string, int (*)(int, char **)> &Suites()
{
    static std::map<std::string, int (*)(int, char **)> suites;
    return suites;
}
} // namespace

bool Registrar(const char *archivo, int (*principal)(int, char **))
{
    std::string nombre(archivo);
    nombre = nombre.substr(nombre.find_last_of('/') + 1);
    nombre = nombre.substr(0, nombre.find_last_of('.'));
    if (!Suites().emplace(nombre, principal).second) {
        std::fprintf(stderr, "Dos suites se registran como %s\n", nombre.c_str());
        std::abort();
    }
    return true;
}
} // namespace Pruebas

int main(int argc, char *argv[])
{
    if (argc >= 2) {
        const auto s = Pruebas::Suites().find(argv[1]);
        if (s != Pruebas::Suites().end()) {
            // The suite sees the program's path and its own arguments.
            argv[1] = argv[0];
            return s->second(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "Uso: %s SUITE [argumentos de QtTest]\nSuites:\n", argv[0]);
    for (const auto &s : Pruebas::Suites()) std::fprintf(stderr, "  %s\n", s.first.c_str());
    return 2;
}
