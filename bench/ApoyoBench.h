// What every benchmark needs around its own measurements: medians of timed
// runs, setup SQL that stops the run when it fails, the recursive series the
// fills insert from, the process's memory, and the throwaway database each
// benchmark connects to and fills. That database is the embedded one in a
// temporary installation folder, or a fresh PostgreSQL database when
// HALVORIN_PRUEBA_PG names a server ("host=... port=... user=...").
#pragma once
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TDM;
class TConsultaLista;

namespace Bench {

double Mediana(QList<double> v);

// The median of `veces` timed runs, every one of them counted.
double MedianaDeCorridas(const std::function<void()> &f, int veces);

// One untimed warm-up run, then the median of `veces` timed runs.
double Medir(const std::function<void()> &f, int veces = 7);

// Runs one statement on the program's connection; a fill that fails would
// make every figure after it meaningless, so it ends the run.
void Ejecutar(const QString &sql);

// With HALVORIN_SALDOS_SUPLENTES set, puts back the balance views every
// contract and payment read as owing nothing (as before the tenant
// collections defined them), so a list's figures with the real views can be
// set beside the figures it had; otherwise does nothing. Says which it is.
void VistasDeSaldo();

// "WITH RECURSIVE n(i) ..." counting 1..n, to put before an INSERT ... SELECT
// ... FROM n: the same fill on both engines without a row-by-row loop.
QString Serie(int n);

// The bare side of a list: the very statement the list runs (its text with
// the search and order in place, the same values bound; limited to the page
// for a first page), read forward for up to `filas` rows with every column
// of every row taken, as the list takes them. One run, in milliseconds; the list must have been opened.
double ListaDesnuda(const TConsultaLista &lista, int filas);

// The process's resident memory, in KB (0 where /proc is not there).
long RssKb();

// The database a benchmark runs on, from construction (installation folder,
// alias "Varentis", and on PostgreSQL a new database with its schema
// brought up to date) until destruction (the program's connection closed,
// then the PostgreSQL database dropped).
class TBaseBench {
public:
    TBaseBench();
    ~TBaseBench();
    TBaseBench(const TBaseBench &) = delete;
    TBaseBench &operator=(const TBaseBench &) = delete;

    // Connects the program as user 1 of agency 1, whose rows every fill
    // writes; the connection lives as long as this object.
    TDM &Conectar();
    // "SQLite" or "PostgreSQL", as the benchmarks print it.
    QString Motor() const;
    // The PostgreSQL database's name; empty on the embedded database.
    const QString &BasePg() const { return m_basePg; }

private:
    QTemporaryDir m_carpeta;
    QString m_basePg;
    std::unique_ptr<TDM> m_dm;
};

}
