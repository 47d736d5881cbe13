#include "db/ConsultaLista.h"
#include "base/FormatoGrilla.h"
#include "db/ErrorBD.h"
#include "db/Consulta.h"
#include "db/Flujo.h"
#include "db/HiloLector.h"
#include "db/Lectores.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "db/DM.h"
#include "base/Error.h"
#include "base/Memoria.h"
#include "base/Funciones.h"
#include <QDate>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include "db/GrabacionSentencias.h"
#include <limits>
#include <optional>

// A list's pages (a few hundred KB each) are freed at every reopening and
// read again into new ones: kept by the process rather than faulted in anew.
TConsultaLista::TConsultaLista(QObject *parent) : QAbstractTableModel(parent) { ConservarMemoriaLiberada(); }

namespace {
// How a cell holds its value.
enum : quint8 { Nulo, Entero, Real, Fecha, Texto, Otro };
}

void TConsultaLista::TPagina::Agregar(const QVariant &v)
{
    TCelda c{};
    c.tipo = v.metaType().id();
    if (v.isNull()) {
        c.forma = Nulo;
    } else {
        switch (c.tipo) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Bool:
            c.forma = Entero;
            c.entero = v.toLongLong();
            break;
        case QMetaType::Double:
            c.forma = Real;
            c.real = v.toDouble();
            break;
        case QMetaType::QDate:
            c.forma = Fecha;
            c.entero = v.toDate().toJulianDay();
            break;
        case QMetaType::QString: {
            const QString &t = *static_cast<const QString *>(v.constData());
            if (!t.isEmpty()) {
                c.forma = Texto;
                c.texto.desde = quint32(textos.size());
                c.texto.largo = quint32(t.size());
                textos.append(t);
                break;
            }
            [[fallthrough]];
        }
        default:
            c.forma = Otro;
            c.entero = otros.size();
            otros.append(v);
        }
    }
    celdas.push_back(c);
}

QVariant TConsultaLista::TPagina::Valor(qsizetype celda) const
{
    const TCelda &c = celdas[size_t(celda)];
    switch (c.forma) {
    case Nulo: return QVariant(QMetaType(c.tipo));
    case Entero:
        if (c.tipo == QMetaType::Int) return int(c.entero);
        if (c.tipo == QMetaType::Bool) return c.entero != 0;
        return c.entero;
    case Real: return c.real;
    case Fecha: return QDate::fromJulianDay(c.entero);
    case Texto: return QString(textos.constData() + c.texto.desde, c.texto.largo);
    default: return otros[c.entero];
    }
}

QVariant TConsultaLista::TFilas::at(int fila, int columna) const
{
    const int p = int(std::upper_bound(inicios.begin(), inicios.end(), fila) - inicios.begin()) - 1;
    return paginas[p].Valor(qsizetype(fila - inicios[p]) * columnas + columna);
}

void TConsultaLista::TFilas::Agregar(TPagina &&pagina)
{
    if (columnas == 0 || pagina.celdas.empty()) return;
    // A page is read into room reserved for it: giving back the room left
    // over copies the page again, worth it only where much is left over.
    if (pagina.celdas.capacity() - pagina.celdas.size() > pagina.celdas.size() / 4 + 64) pagina.celdas.shrink_to_fit();
    if (pagina.textos.capacity() - pagina.textos.size() > pagina.textos.size() / 4 + 64) pagina.textos.squeeze();
    pagina.otros.squeeze();
    inicios.append(filas);
    filas += int(pagina.celdas.size()) / columnas;
    bytes += (long long)(pagina.celdas.capacity() * sizeof(TCelda)) + pagina.textos.capacity() * qsizetype(sizeof(QChar))
        + pagina.otros.capacity() * qsizetype(sizeof(QVariant));
    paginas.append(std::move(pagina));
}

TConsultaLista::TFilas::TFilas(TFilas &&o) noexcept
    : paginas(std::move(o.paginas)), inicios(std::move(o.inicios)), columnas(o.columnas), filas(o.filas), bytes(o.bytes),
      retenido(o.retenido)
{
    o.retenido = 0;
    o.clear();
}

TConsultaLista::TFilas &TConsultaLista::TFilas::operator=(TFilas &&o) noexcept
{
    if (this == &o) return *this;
    // The rows held until now are freed here, to be read again into the
    // new ones: the process keeps their memory (asked before it is freed).
    const long long conservar = std::max(retenido, bytes) + o.retenido;
    RetenerMemoriaLiberada(conservar - retenido - o.retenido);
    retenido = conservar;
    o.retenido = 0;
    paginas = std::move(o.paginas);
    inicios = std::move(o.inicios);
    columnas = o.columnas;
    filas = o.filas;
    bytes = o.bytes;
    o.clear();
    return *this;
}

// What was kept is given back before the rows are freed, so freeing them
// hands the memory back to the system the usual way.
TConsultaLista::TFilas::~TFilas() { SoltarMemoriaRetenida(retenido); }

void TConsultaLista::TFilas::clear()
{
    SoltarMemoriaRetenida(retenido);
    retenido = 0;
    paginas = {};
    inicios = {};
    columnas = 0;
    filas = 0;
    bytes = 0;
}

QSqlDatabase TConsultaLista::Conexion() const
{
    return m_conexion.isEmpty() ? TDM::Conexion() : QSqlDatabase::database(m_conexion, false);
}

QStringList TConsultaLista::CamposResultado() const
{
    QStringList campos;
    for (int i = 0; i < m_registro.count(); ++i) campos << m_registro.fieldName(i);
    return campos;
}

QStringList TConsultaLista::ColumnasParaOrden() const
{
    if (m_plantilla.Orden().isEmpty() || !m_registro.isEmpty()) return CamposResultado();
    // The order was set before the first run: learn the columns without rows.
    const QSqlDatabase db = Conexion();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    m_plantilla.Preparar(q, QStringLiteral("SELECT * FROM (") + m_plantilla.TextoFiltrado() + QStringLiteral(") q WHERE 1=0"));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError(), db));
    const QSqlRecord r = q.record();
    QStringList campos;
    for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i);
    return campos;
}

template <typename F>
int TConsultaLista::LeerFilas(F &fuente, int columnas, int cantidad, TFilas &destino, const std::atomic<bool> *parar)
{
    destino.columnas = columnas;
    TPagina pagina;
    pagina.celdas.reserve(size_t(std::min(cantidad, PaginaMaxima)) * size_t(columnas));
    int leidas = 0;
    while (leidas < cantidad && !(parar && *parar) && fuente.Next()) {
        for (int i = 0; i < columnas; ++i) pagina.Agregar(fuente.Valor(i));
        // The texts of the first rows tell how much text the page will
        // hold: reserved once, instead of growing the block row by row.
        if (++leidas == 16 && cantidad > 16)
            pagina.textos.reserve(pagina.textos.size() / 16 * std::min(cantidad, PaginaMaxima) * 9 / 8);
    }
    destino.Agregar(std::move(pagina));
    return leidas;
}

int TConsultaLista::Leer(TFlujo &f, int cantidad, TFilas &destino, const std::atomic<bool> *parar)
{
    return LeerFilas(f, f.Columnas(), cantidad, destino, parar);
}

int TConsultaLista::Leer(TConsulta &q, int cantidad, TFilas &destino)
{
    const int leidas = LeerFilas(q, q.Registro().count(), cantidad, destino, nullptr);
    if (leidas < cantidad && q.Query().lastError().type() != QSqlError::NoError) throw EZupel(MensajeErrorBD(q.Query().lastError()));
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarFilas(q.Query().lastQuery(), leidas);
    return leidas;
}

// The whole read begun at an opening, filled by the list's thread. Every
// field is read and written under the lock.
struct TConsultaLista::TParalela {
    quint64 tarea = 0;
    QMutex mutex;
    QWaitCondition cambio;
    bool instantanea = false; // its snapshot is taken
    bool perdida = false;     // it could not take it: its connection was lost
    bool terminada = false;   // it ended: read whole, failed or stopped
    bool detenida = false;    // stopped before its end
    QString error;
    QSqlRecord registro; // the result's columns, once the statement runs
    // Pages read and not yet taken by the list, as long as the grid's: the
    // first one the page shown, then one more each time the grid asks.
    QList<TPagina> paginas;
    int columnas = 0;
};

void TConsultaLista::Soltar()
{
    DetenerParalela();
    m_paralela.reset();
    m_lectura.reset(); // stopped on the engine when rows remain
    if (!m_lector.isEmpty()) Lectores::Devolver(m_lector);
    m_lector.clear();
}

TConsultaLista::~TConsultaLista()
{
    DetenerCuenta();
    Soltar();
}

void TConsultaLista::Abrir()
{
    QSqlDatabase db = Conexion();
    const QStringList columnas = ColumnasParaOrden();
    // Inside a transaction the list reads there, whole, to see its rows.
    // Otherwise the first page is read limited, so the engine plans for the
    // first rows (a search keystroke costs what its page costs), and the rest
    // comes in one read started when the grid first asks for more. When that
    // page would do much of the whole read's work anyway (it sorts every
    // row, or the engine estimates it at a large share of the whole read),
    // the whole read starts at once instead, in the list's thread, and gives
    // the first page too: the engine does that work once (the thread reads
    // one thing at a time: the previous read stops first).
    const bool enTransaccion = TTransaccion::HayAbierta(db);
    if (!enTransaccion && PrimeraPaginaCasiComoTodo(db, columnas) && Lectores::Clonable(db)) {
        DetenerParalela();
        if (AbrirDesdeElHilo(EmpezarParalela(db, columnas))) return;
        // A read that could not begin (no connection for the thread) leaves
        // the opening to the page.
    }
    const QString texto = enTransaccion ? m_plantilla.TextoFinal(db, columnas)
                                        : m_plantilla.TextoPagina(db, columnas, 0, PaginaInicial);
    const int cantidad = enTransaccion ? std::numeric_limits<int>::max() : PaginaInicial;
    TFilas filas;
    QSqlRecord registro;
    int leidas = 0;
    if (enTransaccion) {
        TFlujo f(db, texto);
        f.Enlazar(m_plantilla).Exec();
        registro = f.Registro();
        leidas = Leer(f, cantidad, filas);
    } else {
        TConsulta q(db, texto, TConsulta::PorValores);
        m_plantilla.Enlazar(q.Query(), texto);
        q.Exec();
        registro = q.Registro();
        leidas = Leer(q, cantidad, filas);
    }
    // The previous read ends only now: on a failure the list kept it.
    Soltar();
    DetenerCuenta();
    Mostrar(registro, std::move(filas), leidas == cantidad);
    if (!m_hayMas) Soltar();
}

bool TConsultaLista::AbrirDesdeElHilo(std::shared_ptr<TParalela> p)
{
    TFilas filas;
    QSqlRecord registro;
    QString error;
    bool quedan = false;
    {
        QMutexLocker l(&p->mutex);
        while (p->paginas.isEmpty() && !p->terminada) p->cambio.wait(&p->mutex);
        // A read that met its connection lost (the network silent, the
        // server gone) says so: the page would wait on the same network a
        // whole time again.
        if (p->perdida && !p->error.isEmpty()) throw EZupel(p->error);
        if (!p->instantanea) return false;
        error = p->error;
        registro = p->registro;
        filas.columnas = p->columnas;
        if (!p->paginas.isEmpty()) filas.Agregar(p->paginas.takeFirst());
        quedan = !p->terminada || !p->paginas.isEmpty() || !error.isEmpty();
    }
    // A statement that fails before its first row fails the opening; the
    // list keeps the rows it had.
    if (filas.isEmpty() && !error.isEmpty()) throw EZupel(error);
    Soltar();
    DetenerCuenta();
    if (quedan) m_paralela = std::move(p);
    Mostrar(registro, std::move(filas), quedan);
    return true;
}

std::shared_ptr<TConsultaLista::TParalela> TConsultaLista::EmpezarParalela(QSqlDatabase &db, const QStringList &columnas)
{
    if (!m_hilo) m_hilo = std::make_unique<THiloLector>();
    auto p = std::make_shared<TParalela>();
    const QString texto = m_plantilla.TextoFinal(db, columnas);
    // Recorded as read on a reading connection of the list's one, where a
    // benchmark's replay reads it.
    const QString por = db.connectionName() + TDM::MarcaLector;
    p->tarea = m_hilo->Encargar(db, [p, plantilla = m_plantilla, texto, por](QSqlDatabase &c, const QString &error,
                                                                          const std::atomic<bool> &parar) {
        LeerEnElHilo(*p, plantilla, texto, c, por, error, parar);
    });
    return p;
}

void TConsultaLista::LeerEnElHilo(TParalela &p, const TPlantillaSQL &plantilla, const QString &texto, QSqlDatabase &db,
                                  const QString &por, QString error, const std::atomic<bool> &parar)
{
    bool fijada = false;
    std::optional<TFlujo> f;
    if (error.isEmpty() && !parar) {
        try {
            Dialecto::FijarInstantanea(db);
            fijada = true;
            if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::Instantanea, por, 0);
            {
                QMutexLocker l(&p.mutex);
                p.instantanea = true;
                p.cambio.wakeAll();
            }
            f.emplace(db, texto);
            f->Enlazar(plantilla).AnotarComo(por).Exec();
            {
                QMutexLocker l(&p.mutex);
                p.registro = f->Registro();
            }
            // Pages grow as the grid's do; each is handed over as it is read.
            for (int pagina = PaginaInicial;; pagina = std::min(pagina * 2, PaginaMaxima)) {
                TFilas nuevas;
                const bool fin = Leer(*f, pagina, nuevas, &parar) < pagina;
                if (parar) break;
                QMutexLocker l(&p.mutex);
                p.columnas = nuevas.columnas;
                for (TPagina &pg : nuevas.paginas) p.paginas.append(std::move(pg));
                p.terminada = fin;
                p.cambio.wakeAll();
                if (fin) break;
            }
        } catch (const EZupel &e) {
            error = e.Mensaje();
            if (!fijada && !db.isOpen()) {
                QMutexLocker l(&p.mutex);
                p.perdida = true;
            }
        }
    }
    // The read stops before its transaction ends: a stopped read leaves the
    // transaction failed, and only its end frees the connection.
    f.reset();
    if (fijada) {
        Dialecto::SoltarInstantanea(db);
        if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::FinDeInstantanea, por, 0);
    }
    QMutexLocker l(&p.mutex);
    if (parar) p.detenida = true;
    else p.error = error;
    p.terminada = true;
    p.cambio.wakeAll();
}

void TConsultaLista::DetenerParalela()
{
    if (m_paralela && m_hilo) m_hilo->Detener(m_paralela->tarea);
}

bool TConsultaLista::TomarDeParalela()
{
    TParalela &p = *m_paralela;
    // One page each time, as long as the one the grid would have read.
    TFilas nuevas;
    bool fin = false;
    QString error;
    {
        QMutexLocker l(&p.mutex);
        while (p.paginas.isEmpty() && !p.terminada) p.cambio.wait(&p.mutex);
        if (p.detenida) {
            m_paralela.reset();
            return false;
        }
        nuevas.columnas = p.columnas;
        if (!p.paginas.isEmpty()) nuevas.Agregar(p.paginas.takeFirst());
        fin = p.terminada && p.paginas.isEmpty();
        error = p.error;
    }
    m_hayMas = m_hayMas && !fin;
    if (fin) m_paralela.reset();
    Anexar(std::move(nuevas));
    if (fin && !error.isEmpty()) emit ErrorAlLeer(error);
    return true;
}

void TConsultaLista::Mostrar(const QSqlRecord &registro, TFilas &&filas, bool hayMas)
{
    beginResetModel();
    m_registro = registro;
    m_filas = std::move(filas);
    m_hayMas = hayMas;
    m_pagina = PaginaInicial;
    m_activa = true;
    RehacerMapa();
    endResetModel();
    emit Abierta();
}

Dialecto::TPlan TConsultaLista::Plan(QSqlDatabase &db, const QString &texto) const
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString plan = Dialecto::TextoDelPlan(db, texto);
    bool ok;
    if (Dialecto::PlanConValoresEnElTexto(db)) {
        ok = q.exec(m_plantilla.TextoConValores(plan, db.driver()));
    } else {
        m_plantilla.Preparar(q, plan);
        ok = q.exec();
    }
    return ok ? Dialecto::LeerPlan(q) : Dialecto::TPlan{};
}

bool TConsultaLista::PrimeraPaginaCasiComoTodo(QSqlDatabase &db, const QStringList &columnas) const
{
    const QString pagina = m_plantilla.TextoPagina(db, columnas, 0, PaginaInicial);
    // The plan depends on the text, not on the values bound: asked once.
    static QMutex mutex;
    static QHash<QString, bool> planes;
    const QString clave = db.databaseName() + QChar(0x1f) + pagina;
    {
        QMutexLocker l(&mutex);
        const auto it = planes.constFind(clave);
        if (it != planes.constEnd()) return *it;
    }
    bool casi = false;
    try {
        const Dialecto::TPlan plan = Plan(db, pagina);
        // The whole read's plan is asked only where the page's gives a cost.
        // It is the page's own form read to its end: a template whose whole
        // read sends another form (grouped where a page looks rows up) would
        // set the page's estimate against work of another shape.
        const Dialecto::TPlan todo = plan.ordenaTodo || plan.costo < 0
            ? Dialecto::TPlan{}
            : Plan(db, m_plantilla.TextoPagina(db, columnas, 0, std::numeric_limits<int>::max()));
        casi = Dialecto::PaginaCasiComoTodo(plan, todo);
    } catch (const EZupel &) {
        return false; // the page itself will say what is wrong
    }
    QMutexLocker l(&mutex);
    if (planes.size() > 500) planes.clear();
    planes.insert(clave, casi);
    return casi;
}

void TConsultaLista::Cerrar()
{
    Soltar();
    DetenerCuenta();
    beginResetModel();
    m_filas.clear();
    m_hayMas = false;
    m_activa = false;
    endResetModel();
}

void TConsultaLista::LeerHasta(int fila)
{
    while (fila >= m_filas.size() && canFetchMore()) fetchMore();
}

QString TConsultaLista::TextoCuenta() const
{
    return QStringLiteral("SELECT COUNT(*) FROM (") + m_plantilla.TextoFiltrado() + QStringLiteral(") q");
}

int TConsultaLista::ContarFilas() const
{
    const QSqlDatabase db = Conexion();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    m_plantilla.Preparar(q, TextoCuenta());
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError(), db));
    return q.value(0).toInt();
}

void TConsultaLista::ContarAparte()
{
    DetenerCuenta();
    const quint64 numero = m_cuentas;
    QSqlDatabase db = Conexion();
    if (TTransaccion::HayAbierta(db) || !Lectores::Clonable(db)) {
        int cantidad = -1;
        try {
            cantidad = ContarFilas();
        } catch (const EZupel &) {
        }
        emit Contadas(cantidad);
        return;
    }
    if (!m_hilo) m_hilo = std::make_unique<THiloLector>();
    const QString texto = TextoCuenta();
    // Recorded as read on a reading connection of the list's one, where a
    // benchmark's replay reads it.
    const QString por = db.connectionName() + TDM::MarcaLector;
    // The list outlives its thread's tasks (its destructor ends the thread
    // first), so the count can be handed to it; a count dropped meanwhile
    // is told by its number.
    m_tareaCuenta = m_hilo->Encargar(db, [this, numero, plantilla = m_plantilla, texto, por](
                                             QSqlDatabase &c, const QString &error, const std::atomic<bool> &parar) {
        if (parar) return;
        // One row: a plain query. Read as a stream (TFlujo), the count took
        // twice as long on the server.
        int cantidad = -1;
        if (error.isEmpty()) {
            QSqlQuery q(c);
            q.setForwardOnly(true);
            if (q.prepare(texto)) {
                plantilla.Enlazar(q, texto);
                if (TGrabacionSentencias::Activa())
                    TGrabacionSentencias::Anotar(por, texto, TPlantillaSQL::NombresDeParametros(texto), q);
                if (q.exec() && q.next()) cantidad = q.value(0).toInt();
            }
        }
        if (parar) return;
        QMetaObject::invokeMethod(this, [this, numero, cantidad] {
            if (numero != m_cuentas) return;
            m_tareaCuenta = 0;
            emit Contadas(cantidad);
        }, Qt::QueuedConnection);
    });
}

void TConsultaLista::DetenerCuenta()
{
    ++m_cuentas;
    if (m_tareaCuenta && m_hilo) m_hilo->Detener(m_tareaCuenta);
    m_tareaCuenta = 0;
}

int TConsultaLista::ColumnaResultado(const QString &campo) const
{
    for (int i = 0; i < m_registro.count(); ++i)
        if (m_registro.fieldName(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TConsultaLista::Valor(int fila, const QString &campo) const
{
    const int c = ColumnaResultado(campo);
    if (fila < 0 || fila >= m_filas.size() || c < 0) return {};
    return m_filas.at(fila, c);
}

QVariantMap TConsultaLista::Fila(int fila) const
{
    QVariantMap m;
    if (fila < 0 || fila >= m_filas.size()) return m;
    for (int c = 0; c < m_registro.count(); ++c) m.insert(m_registro.fieldName(c), m_filas.at(fila, c));
    return m;
}

void TConsultaLista::SetColumnas(const QList<TColumnaGrilla> &columnas)
{
    beginResetModel();
    m_columnas = columnas;
    RehacerMapa();
    endResetModel();
}

void TConsultaLista::RehacerMapa()
{
    m_mapa.clear();
    if (m_columnas.isEmpty())
        for (int i = 0; i < m_registro.count(); ++i) m_mapa << i;
    else
        for (const TColumnaGrilla &c : m_columnas) m_mapa << ColumnaResultado(c.campo);
    m_vistas.clear();
    for (int c = 0; c < m_mapa.size(); ++c) {
        TVista v;
        v.tipo = TipoEfectivo(c);
        v.decimales = Columna(c).decimales;
        v.reglaDeGrilla = Columna(c).tipo == TTipoColumna::Automatico
            && (v.tipo == TTipoColumna::Texto || v.tipo == TTipoColumna::Numero || v.tipo == TTipoColumna::Fecha || v.tipo == TTipoColumna::FechaHora);
        const bool numero = v.tipo == TTipoColumna::Entero || v.tipo == TTipoColumna::Numero || v.tipo == TTipoColumna::Importe;
        v.alineacion = int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_vistas << v;
    }
}

TColumnaGrilla TConsultaLista::Columna(int columna) const
{
    if (!m_columnas.isEmpty()) return m_columnas.value(columna);
    TColumnaGrilla c;
    if (columna >= 0 && columna < m_registro.count()) c.campo = c.titulo = m_registro.fieldName(columna);
    return c;
}

int TConsultaLista::ColumnaDeCampo(const QString &campo) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (CampoDeColumna(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TConsultaLista::IndiceResultado(int columna) const { return m_mapa.value(columna, -1); }

TTipoColumna TConsultaLista::TipoEfectivo(int columna) const
{
    const TColumnaGrilla c = Columna(columna);
    if (c.tipo != TTipoColumna::Automatico) return c.tipo;
    const int i = IndiceResultado(columna);
    if (i < 0) return TTipoColumna::Texto;
    switch (m_registro.field(i).metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: return TTipoColumna::Entero;
    case QMetaType::Double: case QMetaType::Float: return TTipoColumna::Numero;
    case QMetaType::Bool: return TTipoColumna::Booleano;
    case QMetaType::QDate: return TTipoColumna::Fecha;
    case QMetaType::QDateTime: return TTipoColumna::FechaHora;
    case QMetaType::QByteArray: return TTipoColumna::Memo;
    default: return TTipoColumna::Texto;
    }
}

QString TConsultaLista::TextoDeValor(const QVariant &v, TTipoColumna tipo, int decimales)
{
    if (v.isNull()) return {};
    switch (tipo) {
    case TTipoColumna::Entero: return QString::number(v.toLongLong());
    case TTipoColumna::Numero: return QLocale().toString(v.toDouble(), 'f', decimales);
    case TTipoColumna::Importe: return FormatearImporte(Currency::FromVariant(v), decimales);
    case TTipoColumna::Fecha: return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy"));
    case TTipoColumna::FechaHora: return ComoFechaHora(v).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case TTipoColumna::Booleano: return BoolASiNo(v);
    default: return ComoTexto(v);
    }
}

int TConsultaLista::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_filas.size()); }

int TConsultaLista::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_mapa.size()); }

QVariant TConsultaLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size()) return {};
    const int i = IndiceResultado(index.column());
    if (i < 0) return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A column that declares its kind is shown by it; any other by the
        // grids' one rule, whatever clothes the engine gave the value.
        const TVista &v = m_vistas[index.column()];
        const QVariant valor = m_filas.at(index.row(), i);
        return v.reglaDeGrilla ? TextoDeGrilla(valor) : TextoDeValor(valor, v.tipo, v.decimales);
    }
    case Qt::EditRole: case Qt::UserRole: return m_filas.at(index.row(), i);
    case Qt::TextAlignmentRole: return m_vistas[index.column()].alineacion;
    default: return {};
    }
}

QVariant TConsultaLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        const TColumnaGrilla c = Columna(section);
        return c.titulo.isNull() ? c.campo : c.titulo;
    }
    return m_titulos.value(section).value(role);
}

bool TConsultaLista::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return false;
    m_titulos[section][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TConsultaLista::canFetchMore(const QModelIndex &parent) const { return !parent.isValid() && m_activa && m_hayMas; }

void TConsultaLista::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) return;
    m_pagina = std::min(m_pagina * 2, PaginaMaxima);
    if (m_paralela && TomarDeParalela()) return;
    TFilas nuevas;
    int leidas = 0;
    try {
        if (!m_lectura) EmpezarLectura();
        leidas = Leer(*m_lectura, m_pagina, nuevas);
    } catch (const EZupel &e) {
        m_hayMas = false;
        Soltar();
        emit ErrorAlLeer(e.Mensaje());
        return;
    }
    m_hayMas = leidas == m_pagina;
    if (!m_hayMas) {
        m_lectura.reset(); // ended by itself: nothing left to stop on the server
        Soltar();
    }
    Anexar(std::move(nuevas));
}

void TConsultaLista::Anexar(TFilas &&nuevas)
{
    if (nuevas.isEmpty()) return;
    beginInsertRows({}, m_filas.size(), m_filas.size() + nuevas.size() - 1);
    for (auto &p : nuevas.paginas) m_filas.Agregar(std::move(p));
    endInsertRows();
}

void TConsultaLista::EmpezarLectura()
{
    // The rest of the rows, in one read kept open on a reading connection:
    // the program's connection stays free meanwhile. The read is the whole
    // statement, unlimited, so the engine sorts once and streams (a skip
    // with OFFSET makes the embedded engine sort into a slower structure).
    QSqlDatabase db = Conexion();
    const QString texto = m_plantilla.TextoFinal(db, CamposResultado());
    const QString lector = Lectores::Tomar(db);
    try {
        auto f = std::make_unique<TFlujo>(lector.isEmpty() ? db : QSqlDatabase::database(lector, false), texto);
        f->Enlazar(m_plantilla).Exec();
        m_lectura = std::move(f);
    } catch (const EZupel &) {
        if (!lector.isEmpty()) Lectores::Devolver(lector);
        throw;
    }
    m_lector = lector;

    // The read starts at the first row again. Its first rows are the ones
    // shown unless rows tie on the order (the limited first page and the
    // whole sort may place ties differently) or the data changed since the
    // opening: then the rows shown become the read's, so no row is shown
    // twice or missed where the first page ends.
    TFilas primeras;
    Leer(*m_lectura, m_filas.size(), primeras);
    Acoplar(std::move(primeras));
}

void TConsultaLista::Acoplar(TFilas &&primeras)
{
    const int vistas = m_filas.size();
    const int releidas = primeras.size();
    bool iguales = releidas == vistas && primeras.columnas == m_filas.columnas;
    for (int f = 0; iguales && f < vistas; ++f)
        for (int c = 0; iguales && c < m_filas.columnas; ++c) iguales = primeras.at(f, c) == m_filas.at(f, c);
    if (iguales) return;
    if (releidas < vistas) {
        beginRemoveRows({}, releidas, vistas - 1);
        m_filas = std::move(primeras);
        endRemoveRows();
        // Fewer rows than were shown: that read is already over.
        m_hayMas = false;
    } else {
        m_filas = std::move(primeras);
    }
    if (releidas > 0) emit dataChanged(index(0, 0), index(releidas - 1, columnCount() - 1));
}
