// What every benchmark needs around its own measurements: medians of timed
// runs, setup SQL that stops the run when it fails, the recursive series the
// fills insert from, the process's memory, and the throwaway database each
// benchmark connects to and fills. That database is the embedded one in a
// temporary installation folder, or a fresh PostgreSQL database when
// HALVORIN_PRUEBA_PG names a server ("host=... port=... user=...").
#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include "db/GrabacionSentencias.h"
#include <QHash>
#include <functional>
#include <memory>

class TDM;
class TConsultaLista;
class QTableView;
class QSqlQuery;
class QAbstractTableModel;

namespace Bench {

double Mediana(QList<double> v);

// The median of `veces` timed runs, every one of them counted.
double MedianaDeCorridas(const std::function<void()> &f, int veces);

// One untimed warm-up run, then the median of `veces` timed runs.
double Medir(const std::function<void()> &f, int veces = 7);

// A program side and its bare side measured by turns (one untimed run of
// each, then `veces` turns, the first side alternating between turns), so a
// stretch where the shared machine runs slower falls on both sides rather
// than on one. `desnuda` gives its own time of one run, in milliseconds.
// Beside each side's wall time, its processor time: what this process and,
// on PostgreSQL, the server's processes serving the benchmark's database
// spent (a side that reads on two connections at once spends both).
struct TPorTurnos {
    double programa = 0, desnuda = 0;
    // The median of each turn's ratio: what one turn's slow stretch cannot move.
    double veces = 0;
    double procesadorPrograma = 0, procesadorDesnuda = 0, vecesProcesador = 0;
};
TPorTurnos MedirPorTurnos(const std::function<void()> &programa, const std::function<double()> &desnuda, int veces = 7);

// The processor time, in milliseconds, this process and (on PostgreSQL)
// the server's processes serving the program's database have spent so
// far. Read from /proc (0 where it is not there); a sample costs a look at
// every process, so it is taken outside the timed stretches.
double ProcesadorMs();

// Runs one statement as the database's owner (on the program's connection
// where the program is the owner); a fill that fails would make every
// figure after it meaningless, so it ends the run.
void Ejecutar(const QString &sql);

// On PostgreSQL the program works as an agency's installation does: on the
// agency's own login, where the row policies apply (TBaseBench::Conectar).
// Beside it the database owner's connection (the policies do not apply to
// it), where the fills run and a replay may run the program's statements
// for the owner's figure. Without an agency's login (the embedded engine,
// or HALVORIN_BENCH_DUENIO set: the program itself on the owner's login) it
// is the program's connection.
QSqlDatabase ConexionDuenio();
bool EnLoginDeAgencia();
// "login de la agencia" or "login del dueño", for the lines a benchmark prints.
QString LoginDelPrograma();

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
// of every row taken, as the list takes them. Read whole, it runs where the
// list reads whole: in the list's own thread, on that thread's connection,
// when it has one, else on the reading connection the list read on. One run,
// in milliseconds; the list must have been opened.
double ListaDesnuda(const TConsultaLista &lista, int filas);
// The bare side of a list read whole is a plain forward-only read of its
// statement's text (on PostgreSQL the text with its values written in as
// the server's driver writes them, which that driver sends so that the
// rows come as the server finds them: its only way to send bound values,
// a statement prepared by name, makes the server build the whole result
// first). The limit beside it: the same statement, the same values bound,
// read through the database's own C library (libpq, or SQLite's), every
// value of every row taken as the library gives it, in the same place.
double ListaBibliotecaC(const TConsultaLista &lista, int filas);
// A list read to its end measured by turns against ListaDesnuda, with the
// C library's read (median of `veces` runs) as the limit.
struct TListaHastaElFinal {
    TPorTurnos turnos;
    double bibliotecaC = 0;
};
TListaHastaElFinal MedirListaHastaElFinal(const TConsultaLista &lista, const std::function<void()> &leerHastaElFinal, int veces);
// Its figures as a line's tail: the wall times, the processor times, the limit.
QString TextoHastaElFinal(const TListaHastaElFinal &m);

// The bare side of anything the program does: the statements it sent while
// `programa` ran once (recorded, untimed), each prepared beforehand on the
// connection it ran on (once for the benchmark's run, kept across replays
// and recordings as the program keeps its statements), run again in the
// same order with the same values, every row and column of every result
// read, a transaction begun, committed or rolled back where the program's
// was. The same work without the
// program around it. A replay that writes must find the rows as the
// program found them: a benchmark replays a save on a state where it applies
// (recorded with the program's own transaction rolled back, DeGuardado).
// Where the program used the number a new row got (INSERT ... RETURNING
// read through TConsulta), the replay uses the number its own row got.
// A list's statement is read as far as the list read it (its page), on a
// reading connection like the list's, stopped as the list stops it. A read
// the program streams (a list's whole read) is replayed as the plain read
// ListaDesnuda does, and the snapshot a list's thread fixes for it is fixed
// and let go where it was.
class TReplica {
public:
    // `nivel`: the depth of the guards whose transactions are the engine's
    // (0; 1 for a save recorded inside a transaction of the benchmark's).
    explicit TReplica(QList<TSentenciaGrabada> grabadas, int nivel = 0);
    // Records `programa` once and prepares its statements.
    static TReplica De(const std::function<void()> &programa);
    // Records `programa` inside a transaction rolled back afterwards (its
    // own guards join it, so nothing it writes stays; the server's
    // sequences are put back too, so the replay's rows get the same
    // numbers), and replays it with its transactions begun and committed
    // where its outermost guards would have begun and committed them.
    static TReplica DeGuardado(const std::function<void()> &programa);
    // One run of the recorded statements, in milliseconds: where the
    // program ran them, or every one of them on the connection `en` (the
    // owner's, for the owner's figure of the same statements).
    double Correr(const QString &en = {});
    qsizetype Sentencias() const;
    // Each statement's time in the last run (exec and reading its rows), in
    // milliseconds, in order; and its text.
    const QList<double> &TiemposDeLaUltima() const { return m_tiempos; }
    QStringList Textos() const;

private:
    QSqlDatabase Conexion(const TSentenciaGrabada &s) const;
    QSqlQuery &Preparada(const TSentenciaGrabada &s, const QSqlDatabase &db);

    QList<TSentenciaGrabada> m_grabadas;
    QList<double> m_tiempos;
    // What a list read on a reading connection of its own is replayed on a
    // reading connection the replay holds (handed back when it ends).
    std::shared_ptr<const QString> m_lector;
};

// The bare side of `programa` measured as Medir measures it: its statements
// recorded once, then one untimed replay and the median of `veces` replays.
double MedirDesnuda(const std::function<void()> &programa, int veces = 7);

// The same statements on both logins, by turns (one untimed run of each,
// then `veces` turns, the first login alternating between turns): the
// medians of the whole replay on the agency's login and on the owner's,
// the median of each turn's ratio, and the statement whose median on the
// agency's login stands furthest above its median on the owner's (its
// ratio, its times, the start of its text). On the embedded engine, or
// without an agency's login, nothing is measured (empty `texto`).
struct TPorLogin {
    double agencia = 0, duenio = 0, veces = 0;
    double peorVeces = 0, peorAgencia = 0, peorDuenio = 0;
    QString peor;
};
TPorLogin MedirPorLogin(TReplica &replica, int veces = 7);
// The same for a save, which a replay can run once: each run replays a
// recording of its own, made by `grabar` just before it (TReplica::DeGuardado
// of the next save, on rows alike), so both logins write the same rows.
TPorLogin MedirPorLogin(const std::function<TReplica()> &grabar, int veces = 7);
// One line of it, for a benchmark's output ("" when nothing was measured).
QString TextoPorLogin(const TPorLogin &m);

// The bare side of a list's first rows and of a keystroke: a bare
// QTableView (the same size as the list's grid, shown beforehand) over a
// plain model, filled with what the list's own statement gives for its
// first page (its text with the search and order in place, the same values
// bound, every column of every row taken), then painted. One run, in
// milliseconds; the list must have been opened.
class TGrillaDesnuda {
public:
    explicit TGrillaDesnuda(const QTableView &comoEsta);
    ~TGrillaDesnuda();
    double Mostrar(const TConsultaLista &lista);

private:
    std::unique_ptr<QAbstractTableModel> m_modelo;
    std::unique_ptr<QTableView> m_grilla;
};

// The process's resident memory, in KB (0 where /proc is not there).
long RssKb();
// Its peak since the process started or since the last ReiniciarPico, in KB
// (0 where /proc is not there).
long PicoRssKb();
// Starts the peak over from the present resident memory (Linux 4.0 and later).
void ReiniciarPico();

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
    // writes; the connection lives as long as this object. On PostgreSQL
    // the agency works as an installation of it does: the owner issues the
    // agency's database login (crear_login_empresa) and the program
    // connects on it, with the owner's connection beside (ConexionDuenio);
    // a second agency signs up the program's way (crear_cuenta), so the
    // server is shared.
    TDM &Conectar();
    // "SQLite" or "PostgreSQL", as the benchmarks print it.
    QString Motor() const;
    // The PostgreSQL database's name; empty on the embedded database.
    const QString &BasePg() const { return m_basePg; }

private:
    QTemporaryDir m_carpeta;
    QString m_basePg;
    QStringList m_roles; // the agencies' logins, dropped with the database
    std::unique_ptr<TDM> m_dm;
};

}
