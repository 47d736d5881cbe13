/*
 * Lists a company's pictures from three sources in one query, uploads those that need it over a
 * single FTP session and presents the list to a table view. Leer fills TFila rows, Sincronizar
 * walks them in order and reports through callbacks, and TModelo holds a copy for display. The
 * upload itself touches no database: the caller's marcar callback records each success, for which
 * MarcarSincronizada has the statement. Sincronizar and TextoEstado use the same test for a file
 * present on this machine.
 */
#include "clients/rules/ImagenesAPublicar.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "clients/rules/ImagenesInmueble.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QFileInfo>

namespace {
// Names are given once per select: the parameters are not shared between
// the three parts of the union.
const QString SQLInforme = QStringLiteral(
    "SELECT 1 AS Origen, i.idImagen, i.titulo, i.ruta, COALESCE(i.sincronizada, 0) AS sincronizada, n.codigo, n.idInmueble "
    "FROM Imagenes i JOIN Inmuebles n ON n.idInmueble = i.idInmueble "
    "WHERE i.idEmpresa = :e1 AND (:solo1 = 0 OR i.publicarEnWeb = :solo2) "
    "UNION ALL "
    "SELECT 2, c.idInmuebleComparable, c.direccion, c.rutaImagen, 1, n.codigo, n.idInmueble "
    "FROM InmueblesComparables c JOIN Inmuebles n ON n.idInmueble = c.idInmueble WHERE c.idEmpresa = :e2 "
    "UNION ALL "
    "SELECT 3, 1, 'Ubicacion Tasacion', n.rutaUbicacionTasacion, 1, n.codigo, n.idInmueble "
    "FROM Inmuebles n WHERE n.idEmpresa = :e3 AND n.rutaUbicacionTasacion IS NOT NULL "
    "ORDER BY 6, 1, 2");

// Turns backslashes into slashes on a copy, so paths stored with Windows separators are found on
// other platforms too. A folder or a blank path gives false.
bool ExisteLocal(const QString &ruta)
{
    return !ruta.trimmed().isEmpty() && QFileInfo(QString(ruta).replace(u'\\', u'/')).isFile();
}
}

// Without a valid db the query runs on TDM::Conexion(). With soloWeb false, :solo1 = 0 is true and
// the web filter drops out; with true, a property image needs publicarEnWeb = 1, so a null flag is
// left out as well.
QVector<ImagenesAPublicar::TFila> ImagenesAPublicar::Leer(bool soloWeb, const QSqlDatabase &db)
{
    TConsulta q(db.isValid() ? db : TDM::Conexion(), SQLInforme);
    const int e = UsuarioActual.idEmpresa;
    q.Bind(QStringLiteral("e1"), e).Bind(QStringLiteral("e2"), e).Bind(QStringLiteral("e3"), e);
    q.Bind(QStringLiteral("solo1"), soloWeb ? 1 : 0).Bind(QStringLiteral("solo2"), soloWeb ? 1 : 0);
    // Has to be set before Exec to take effect; the loop below reads each row once and never goes
    // back.
    q.Query().setForwardOnly(true);
    q.Exec();
    QVector<TFila> filas;
    // The values follow the field order of TFila, not that of the select: codigo is column 5 and
    // idInmueble 6, while sincronizada, column 4, comes last. Moving a column in SQLInforme means
    // changing these indexes and its ORDER BY numbers.
    while (q.Next())
        filas.push_back({q.Valor(0).toInt(), q.Valor(1).toInt(), ComoTexto(q.Valor(2)), ComoTexto(q.Valor(3)), ComoTexto(q.Valor(5)),
                         q.Valor(6).toInt(), q.Valor(4).toInt() != 0});
    return filas;
}

// Null counts as not synchronised, which takes in new rows (ValoresAlta writes null) as well as
// changed ones (ValoresModificacion writes 0).
int ImagenesAPublicar::CantidadSinSincronizar(int idEmpresa, const QSqlDatabase &db)
{
    TConsulta q(db.isValid() ? db : TDM::Conexion(),
                QStringLiteral("SELECT COUNT(*) FROM Imagenes WHERE idEmpresa = :e AND COALESCE(sincronizada, 0) = 0"));
    q.Bind(QStringLiteral("e"), idEmpresa);
    return q.Escalar().toInt();
}

QString ImagenesAPublicar::TextoEstado(const TFila &f)
{
    // The mark is tested first, so a synchronised row costs no disk access and keeps this text
    // even when its file is not on this machine.
    if (f.sincronizada) return QStringLiteral("Sincronizada");
    return ExisteLocal(f.ruta) ? QStringLiteral("Disponible para sincronizar en Internet") : NoExiste;
}

void ImagenesAPublicar::MarcarSincronizada(int idImagen, const QSqlDatabase &db)
{
    TConsulta q(db.isValid() ? db : TDM::Conexion(), QStringLiteral("UPDATE Imagenes SET sincronizada = 1 WHERE idImagen = :idImagen"));
    q.Bind(QStringLiteral("idImagen"), idImagen).Exec();
}

namespace {
const QString Separador = QString(96, u'-');

QStringList Contactos()
{
    QStringList r;
    for (const QString &c : {Fabricante::UrlWeb(), Fabricante::Mail(),
                             LeerConfiguracion(Config::Seccion, QStringLiteral("TelefonoFabricante"), QString())})
        if (!c.trimmed().isEmpty()) r << c;
    // The heading is added only when at least one contact was found; otherwise the list stays
    // empty and the messages end without it.
    if (!r.isEmpty()) r.prepend(QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:"));
    return r;
}
}

QString ImagenesAPublicar::AyudaFirewall() { return LeerConfiguracion(Config::Seccion, QStringLiteral("UrlAyudaFirewall"), QString()); }

QStringList ImagenesAPublicar::LineasErrorConexion(const QString &detalle)
{
    return QStringList{QStringLiteral("Ocurrió un error al conectar con el servidor:"),
                       QStringLiteral("Asegurese que el Firewall de Windows no esté bloqueando a Varentis."),
                       Separador,
                       Separador,
                       QStringLiteral("Detalle técnico: ") + detalle,
                       Separador,
                       QString()}
           + Contactos();
}

QStringList ImagenesAPublicar::LineasErrorSubida(const QString &detalle)
{
    return QStringList{QStringLiteral("Ocurrió un error al sincronizar las imágenes:"),
                       QString(),
                       QStringLiteral("Asegurese que el Firewall de Windows no esté bloqueando a Varentis y reintente."),
                       QStringLiteral("Aquí tiene las instruciones para desbloquear el Firewall:"),
                       AyudaFirewall(),
                       Separador,
                       Separador,
                       QStringLiteral("Detalle técnico: ") + detalle,
                       Separador,
                       QString()}
           + Contactos();
}

QString ImagenesAPublicar::CarpetaEmpresa(int idEmpresa)
{
    return QStringLiteral("/public_html/Varentis/ImagenesEmpresas/") + QString::number(idEmpresa);
}

// Company 7 with code "A/12" gives ".../7/A_12". UrlImagen passes the code through the same
// ParteSegura, so downloads look in the folder that uploads fill.
QString ImagenesAPublicar::CarpetaRemota(int idEmpresa, const QString &codigo)
{
    return CarpetaEmpresa(idEmpresa) + u'/' + ImagenesInmueble::ParteSegura(codigo);
}

ImagenesAPublicar::TResultado ImagenesAPublicar::Sincronizar(const QVector<TFila> &filas, const TConfiguracion &config,
                                                             const std::function<void(int)> &marcar,
                                                             const std::function<void(const TAvance &)> &avance,
                                                             const std::atomic_bool *detener)
{
    TResultado r;
    TAvance a;
    a.total = int(filas.size());
    Ftp::TOpciones op;
    op.msSinArranque = config.msSinArranque;
    op.segundosSinDatos = config.segundosSinDatos;
    // Holds references to a and avance; both outlive sesion, which is declared after them and so
    // destroyed first.
    op.progreso = [&](qint64 enviados, qint64 total) {
        // Adding half the total rounds to the nearest percent: 2 of 3 bytes gives (200 + 1) / 3 =
        // 67. An unknown or zero total gives 0 instead of dividing by it.
        a.porcentajeArchivo = total > 0 ? int((enviados * 100 + total / 2) / total) : 0;
        if (avance) avance(a);
    };
    Ftp::TSesion sesion(config.servidor, op); // closed on every way out
    const Ftp::TResultado c = sesion.Conectar(CarpetaEmpresa(config.idEmpresa));
    if (!c.ok) return {false, true, c.error, 0};
    for (const TFila &f : filas) {
        // A stop is not a failure: the result keeps ok true and the number of uploads done so far.
        if (detener && *detener) break;
        ++a.procesadas;
        a.porcentajeArchivo = 0;
        // The mark is consulted for origin 1 alone. A row whose file is missing here is passed
        // over without an error, yet still counts as processed.
        const bool sube = ExisteLocal(f.ruta) && (f.origen != 1 || !f.sincronizada);
        if (sube) {
            Ftp::TResultado s;
            try {
                s = sesion.Subir(QString(f.ruta).replace(u'\\', u'/'), CarpetaRemota(config.idEmpresa, f.codigo),
                                 ImagenesInmueble::NombreDeArchivo(f.ruta));
            } catch (const EZupel &e) {
                // CarpetaRemota throws for a code such as "..", which ParteSegura refuses; the
                // message ends the run like a failed upload.
                s.error = e.Mensaje();
            }
            if (!s.ok) return {false, false, s.error, r.subidas};
            ++r.subidas;
            // Comes after the upload has succeeded, and for origin 1 only: the ids of the other
            // origins are not idImagen values, so marking them would hit unrelated images.
            if (f.origen == 1 && marcar) marcar(f.id);
        }
        if (avance) avance(a);
    }
    return r;
}

// ---------------------------------------------------------------------------

void ImagenesAPublicar::TModelo::SetFilas(QVector<TFila> filas)
{
    beginResetModel();
    m_filas = std::move(filas);
    // One empty text per row, which data() takes as not yet worked out. It must keep the size of
    // m_filas, as both are read with the same row index.
    m_estados = QVector<QString>(m_filas.size());
    endResetModel();
}

int ImagenesAPublicar::TModelo::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_filas.size()); }
int ImagenesAPublicar::TModelo::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : Columnas; }

QVariant ImagenesAPublicar::TModelo::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const TFila &f = m_filas.at(index.row());
    // Answers for whichever column is asked, so a view can learn the row's mark from the Estado
    // column, which has no display text.
    if (role == Qt::UserRole) return f.sincronizada;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Codigo: return f.codigo;
    case Titulo: return f.titulo;
    case Ruta: return f.ruta;
    case Existe: {
        // A reference into the mutable cache: the first paint of the row tests the disk and stores
        // the text, later ones just read it.
        QString &e = m_estados[index.row()];
        if (e.isEmpty()) e = TextoEstado(f);
        return e;
    }
    default: return {};
    }
}

QVariant ImagenesAPublicar::TModelo::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // One title per column in the order of TColumna; a new column needs its title here, since
    // section is used as the index unchecked.
    static const char *const t[] = {"", "Código Inmueble", "Título Imagen", "Ruta Local Imagen", "Estado de la imagen"};
    return QString::fromUtf8(t[section]);
}
