// The soak's database: a throwaway PostgreSQL 15 server on 127.0.0.1 (with
// fsync on, as a production server writes), or the embedded database in the
// installation folder; one agency signed up the program's way, its data set
// and one user per client.
//
// The data set: per client 40 contracts of its own, and 8 contracts every
// client competes for (the first ones, by id). Each owner has 4 properties,
// each property one contract (from 01/01/2026, rent 100,000, due on the
// 10th, 0.1 % a day of late interest, every other one guaranteed) and two
// fixed expenses every month. The receipt series of tenants and owners
// start at branch 1, counter 0.
#pragma once
#include <QDate>
#include <QString>
#include <QTemporaryDir>

namespace Carga {
inline constexpr int ContratosPorCliente = 40;
inline constexpr int ContratosCompartidos = 8;
inline constexpr int ContratosPorPropietario = 4;
inline const QDate InicioContratos(2026, 1, 1);
// Long enough that the shared contracts, paid hundreds of months in a few
// minutes, do not reach their end.
inline constexpr int DuracionContratos = 1200;
// Every client user's password.
inline const QString ClaveUsuarios = QStringLiteral("Carga-2026-soak");
QString EmailCliente(int cliente); // client 1..N

// A PostgreSQL 15 cluster in a folder of its own, started as the postgres
// user (needs root); stopped and removed on destruction.
class TServidorPg {
public:
    TServidorPg() = default;
    ~TServidorPg();
    TServidorPg(const TServidorPg &) = delete;
    TServidorPg &operator=(const TServidorPg &) = delete;
    // Raises EZupel with the reason when it cannot start.
    void Iniciar();
    int Puerto() const { return m_puerto; }

private:
    void Ejecutar(const QStringList &args);
    QTemporaryDir m_dir;
    int m_puerto = 0;
    bool m_activo = false;
};

// The agency's history beside the contracts the clients pay: `veces` times
// 100,000 tenant payments over 20,000 contracts of their own (0: none).
inline constexpr int ContratosDeHistoria = 20000;
inline constexpr int PagosDeHistoria = 100000;

// Writes the alias (the embedded database, or database "varentis" of the
// server), brings the schema up to date, signs the agency up, fills its data,
// its history (`historia`, above) and its users; on the server the alias then
// names the agency's own login, as an agency's installation does (the
// owner's, with `duenio`, to set its figures beside). Answers the agency.
// Raises EZupel.
int Preparar(const TServidorPg *servidor, int clientes, int historia = 0, bool duenio = false);
}
