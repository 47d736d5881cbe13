/*
 * Gathers what the printed sheet and the appraisal of a property need: its data, images, texts,
 * file names and mail contents. LeerFicha and LeerTasacion both start from Leer and then add their
 * own part, dynamic attributes for one, comparables and published images for the other. Rows
 * travel as maps with lower-case keys, and every lookup depends on that. Caracteristicas turns
 * such a row into labelled texts by means of a table for each property group. A missing property
 * raises EZupel, while a missing image only gives an empty one.
 */
#include "clients/rules/FichaInmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/ValorAtributoDinamico.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "net/FuncionesRed.h"
#include "session/Globales.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace {
// Rows come back with the engine's spelling of the names (PostgreSQL folds
// them to lower case); the documents look them up in lower case.
QVariantMap EnMinusculas(const QVariantMap &fila)
{
    QVariantMap m;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) m.insert(it.key().toLower(), it.value());
    return m;
}

// When two columns of a query share a name, the later one replaces the earlier. In a query that
// starts with I.* or C.*, the aliases listed after it therefore win over a table column of the
// same name.
QVariantMap FilaDe(const QSqlRecord &r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i).toLower(), r.value(i));
    return m;
}

// The SQL must name its parameter :idInmueble, the only one bound here.
QList<QVariantMap> Filas(const QString &sql, int idInmueble)
{
    TConsulta q(sql);
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Exec();
    QList<QVariantMap> filas;
    while (q.Next()) filas.append(FilaDe(q.Registro()));
    return filas;
}

// How one pair of the feature table turns its column into text.
enum class TRegla { Conteo, SiNo, Superficie, Anios, Medida, Opcion, Texto };
// One line of the feature table: the label to print, the column to read and the rule that formats
// it. The column may be written in any case, since Valor lowers it before the lookup.
struct TPar {
    const char *etiqueta;
    const char *campo;
    TRegla regla;
};

// Keys are in lower case to match the name Valor passes on. A column given the rule Opcion needs
// an entry here, otherwise the lookup falls back to a default list.
const QHash<QString, TListaFija> &ListasDeOpciones()
{
    static const QHash<QString, TListaFija> listas = {
        {QStringLiteral("tipococina"), TListaFija::TipoCocina}, {QStringLiteral("tipoliving"), TListaFija::TipoLiving},
        {QStringLiteral("tipoestacionamiento"), TListaFija::TiposEstacionamiento}, {QStringLiteral("tipoquincho"), TListaFija::TipoQuincho},
        {QStringLiteral("tipoagua"), TListaFija::TipoAgua}, {QStringLiteral("tipocalefaccion"), TListaFija::TipoCalefaccion},
        {QStringLiteral("tiposistfrio"), TListaFija::TipoSistFrio}, {QStringLiteral("tipoposicion"), TListaFija::TipoPosicion},
        {QStringLiteral("tipoaptitud"), TListaFija::TipoAptitud}};
    return listas;
}

// Finds the description of a stored option id in its fixed list; a null value or an id that the
// list does not hold gives an empty text.
QString TextoOpcion(const QString &campo, const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    const int id = v.toInt();
    for (const TOpcionFija &o : TDM::ListaFija(ListasDeOpciones().value(campo)))
        if (o.idTipo == id) return o.descripcion;
    return {};
}

// Null is treated differently by each rule: a count and an option stay empty, a yes/no reads as
// false, an area gives "0 Mtrs2.", an age "0 Años." and a measure "-".
QString Valor(const TPar &par, const QVariantMap &fila)
{
    // A column that is absent from the row yields an invalid value, which isNull() reports as
    // null, so it prints like an empty one.
    const QString campo = QString::fromLatin1(par.campo).toLower();
    const QVariant v = fila.value(campo);
    switch (par.regla) {
    case TRegla::Conteo: return v.isNull() ? QString() : ComoTexto(v);
    case TRegla::SiNo: return BoolASiNo(v.isNull() ? QVariant(false) : QVariant(ComoBool(v)));
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, while 2.6 becomes 3.
    case TRegla::Superficie:
        // Halves go to the even neighbour, the way the figures were always printed.
        return QString::number(qint64(std::nearbyint(NVL(v, 0).toDouble()))) + QStringLiteral(" Mtrs2.");
    case TRegla::Anios: return QString::number(NVL(v, 0).toInt()) + QStringLiteral(" Años.");
    case TRegla::Medida: return EsNuloOVacio(v) ? QStringLiteral("-") : ComoTexto(v) + QStringLiteral(" Mtrs.");
    case TRegla::Opcion: return TextoOpcion(campo, v);
    case TRegla::Texto: return ComoTexto(v);
    }
    return {};
}

using R = TRegla;
// The order of the entries is the position each pair takes in the result of Caracteristicas. This
// table and Grupo2 are the longest, with 30 entries each, so CantCaracteristicas cannot be lower
// than that.
const std::vector<TPar> Grupo1 = {
    {"Dormitorios:", "cantDormitorios", R::Conteo}, {"Dor. Suite:", "cantDormitoriosSuite", R::Conteo},
    {"Baños:", "cantBanios", R::Conteo}, {"Baños en Suite:", "cantBaniosSuite", R::Conteo},
    {"Toilette:", "cantToilette", R::Conteo}, {"Patio:", "patio", R::SiNo}, {"Alarma:", "alarma", R::SiNo},
    {"Balcón:", "balcon", R::SiNo}, {"Depósito:", "deposito", R::SiNo}, {"Cloaca:", "cloaca", R::SiNo},
    {"Sala de estar:", "salaEstar", R::SiNo}, {"Terraza:", "terraza", R::SiNo}, {"Pileta:", "pileta", R::SiNo},
    {"Galería:", "galeria", R::SiNo}, {"Lavadero:", "lavadero", R::SiNo}, {"Gas:", "gas", R::SiNo},
    {"Antiguedad:", "antiguedad", R::Anios}, {"Terreno:", "supTerreno", R::Superficie},
    {"Sup. cubierta:", "supCubierta", R::Superficie}, {"Terreno frente:", "medidaTerrenoFrente", R::Medida},
    {"Plantas:", "pisosEdificio", R::Conteo}, {"Sup. desc:", "supDesc", R::Superficie},
    {"Terreno fondo:", "medidaTerrenoFondo", R::Medida}, {"Cocina:", "tipoCocina", R::Opcion},
    {"Living:", "tipoLiving", R::Opcion}, {"Quincho:", "tipoQuincho", R::Opcion},
    {"Estacionamiento:", "tipoEstacionamiento", R::Opcion}, {"Agua:", "tipoAgua", R::Opcion},
    {"Calefacción:", "tipoCalefaccion", R::Opcion}, {"Sist. frio:", "tipoSistFrio", R::Opcion}};
// Some columns carry another label than in Grupo1: patio is "Patio Int.:" here. Rewording a label
// in one table leaves the others as they are.
const std::vector<TPar> Grupo2 = {
    {"Dormitorios:", "cantDormitorios", R::Conteo}, {"Dor. Suite:", "cantDormitoriosSuite", R::Conteo},
    {"Baños:", "cantBanios", R::Conteo}, {"Baños en Suite:", "cantBaniosSuite", R::Conteo},
    {"Toilette:", "cantToilette", R::Conteo}, {"Patio Int.:", "patio", R::SiNo}, {"Alarma:", "alarma", R::SiNo},
    {"Balcón:", "balcon", R::SiNo}, {"Depósito:", "deposito", R::SiNo}, {"Sum:", "sumDepto", R::SiNo},
    {"Terraza:", "terraza", R::SiNo}, {"Pileta:", "pileta", R::SiNo}, {"Galería:", "galeria", R::SiNo},
    {"Lavadero:", "lavadero", R::SiNo}, {"Baulera:", "baulera", R::SiNo}, {"Sala de estar:", "salaEstar", R::SiNo},
    {"Gas:", "gas", R::SiNo}, {"Ascensor:", "ascensor", R::SiNo}, {"Laundry:", "laundry", R::SiNo},
    {"Patio en común:", "patioComun", R::SiNo}, {"Posición:", "tipoPosicion", R::Opcion},
    {"Cocina:", "tipoCocina", R::Opcion}, {"Living:", "tipoLiving", R::Opcion},
    {"Estacionamiento:", "tipoEstacionamiento", R::Opcion}, {"Calefacción:", "tipoCalefaccion", R::Opcion},
    {"Sist de frío:", "tipoSistFrio", R::Opcion}, {"Sup. total:", "supPropia", R::Superficie},
    {"Sup. cubierta:", "supCubierta", R::Superficie}, {"Sup. desc:", "supDesc", R::Superficie},
    {"Antiguedad:", "antiguedad", R::Anios}};
// With 14 entries it leaves the remaining positions blank, and Pares skips those. Here the
// services are read as yes/no columns: "agua" says whether there is water, while Grupo1 prints the
// kind from "tipoAgua".
const std::vector<TPar> Grupo3 = {
    {"Agua corriente:", "agua", R::SiNo}, {"Gas natural:", "gas", R::SiNo}, {"Electricidad:", "luz", R::SiNo},
    {"Cloacas:", "cloaca", R::SiNo}, {"Esquina:", "esquina", R::SiNo}, {"Cercado:", "cercado", R::SiNo},
    {"Alumbrado público:", "alumbradoPublico", R::SiNo}, {"Perforación agua:", "perforacionAgua", R::SiNo},
    {"Forestado:", "forestado", R::SiNo}, {"Riego por asp.:", "riegoAspersion", R::SiNo},
    {"Barrio cerrado:", "barrioCerrado", R::SiNo}, {"Terreno:", "supTerreno", R::Superficie},
    {"Terreno frente:", "medidaTerrenoFrente", R::Medida}, {"Terreno fondo:", "medidaTerrenoFondo", R::Medida}};
// The farm page keeps its telephone in nombreLoteo.
const std::vector<TPar> Grupo4 = {
    {"Potreros:", "potreros", R::Conteo}, {"Aguadas:", "aguadas", R::Conteo}, {"Molinos:", "molinos", R::Conteo},
    {"Hectareas:", "hectareasTotales", R::Texto}, {"Has monte:", "hectareasMonte", R::Texto},
    {"Agua corriente:", "agua", R::SiNo}, {"Gas natural:", "gas", R::SiNo}, {"Electricidad:", "luz", R::SiNo},
    {"Aptitud:", "tipoAptitud", R::Opcion}, {"Teléfono:", "nombreLoteo", R::Texto}};

QString Sin(const QVariant &v) { return v.isNull() ? QString() : ComoTexto(v); }
}

// Leaves out the unused positions, recognised by their empty label, and shows "-" for a label
// without a value. For instance, a null bedroom count becomes "Dormitorios:" with "-". value(i)
// also copes with a list of values shorter than the labels, and at(i) is reached only when that
// value exists.
QList<QPair<QString, QString>> FichaInmueble::TCaracteristicas::Pares() const
{
    QList<QPair<QString, QString>> pares;
    for (int i = 0; i < etiquetas.size(); ++i)
        if (!etiquetas.at(i).isEmpty())
            pares.append({etiquetas.at(i), valores.value(i).isEmpty() ? QStringLiteral("-") : valores.at(i)});
    return pares;
}

// Always returns CantCaracteristicas positions, so whoever lays them out can use fixed indexes
// whatever the group. A null group counts as 0, and any group other than 1 to 4 leaves all
// positions blank.
FichaInmueble::TCaracteristicas FichaInmueble::Caracteristicas(const QVariantMap &inmueble, const QVariant &idGrupo)
{
    TCaracteristicas t;
    for (int i = 0; i < CantCaracteristicas; ++i) {
        t.etiquetas.append(QString());
        t.valores.append(QString());
    }
    // Being a named object of the same type as the tables, it lets the conditional below yield a
    // reference instead of a copy.
    static const std::vector<TPar> ninguno;
    const int grupo = NVL(idGrupo, 0).toInt();
    const std::vector<TPar> &pares = grupo == 1 ? Grupo1 : grupo == 2 ? Grupo2 : grupo == 3 ? Grupo3 : grupo == 4 ? Grupo4 : ninguno;
    // Done here as well so that a row with the engine's own spelling is accepted, not only one
    // read by Filas.
    const QVariantMap fila = EnMinusculas(inmueble);
    for (size_t i = 0; i < pares.size(); ++i) {
        // The labels hold accented letters and need UTF-8; the column names are plain ASCII, which
        // is why Valor can read them as Latin-1.
        t.etiquetas[int(i)] = QString::fromUtf8(pares[i].etiqueta);
        t.valores[int(i)] = Valor(pares[i], fila);
    }
    return t;
}

// Accepts a row in any spelling, but the names asked for below must be in lower case.
// "tipoinmueble" is an alias given by SQLInmueble, so a row from another query has to supply it
// too.
QString FichaInmueble::Encabezado(const QVariantMap &inmueble)
{
    const QVariantMap f = EnMinusculas(inmueble);
    const auto c = [&f](const char *columna) { return Sin(f.value(QLatin1String(columna))); };
    return TInmueble::DescripcionInterna(c("codigo"), c("tipoinmueble"), c("direccion"), c("numero"), c("piso"), c("dpto"));
}

// Gives a text only for an available property with at least one operation; in any other case it is
// empty.
QString FichaInmueble::TextoDisponibilidad(int idEstado, const QStringList &operaciones)
{
    if (idEstado != int(TIdEstadoInmueble::Disponible) || operaciones.isEmpty()) return {};
    QString texto = QStringLiteral("Inmueble disponible para: ");
    for (const QString &o : operaciones) texto += o + QStringLiteral(" - ");
    texto.chop(2);
    return texto;
}

// The operations come out in a fixed order, whatever the order of the list. The pieces carry their
// own spaces, so rental plus sale gives "Alquiler  Venta " with two spaces between. When the
// property is not available the operations are ignored and the state's name is shown.
QString FichaInmueble::TextoOperacion(bool disponible, const QList<int> &operaciones, const QString &estado)
{
    if (!disponible) return QStringLiteral(" Inmueble ") + estado;
    QString texto;
    if (operaciones.contains(int(TIdOperacion::Alquiler))) texto += QStringLiteral("Alquiler ");
    if (operaciones.contains(int(TIdOperacion::Venta))) texto += QStringLiteral(" Venta ");
    if (operaciones.contains(int(TIdOperacion::PreVenta))) texto += QStringLiteral(" Pre Venta ");
    return texto;
}

// The code is trimmed but the prefix is used as given, including any space at its end. The dots
// are replaced after the cleaning so that the check sees the final name, and before the extension
// is added.
QString FichaInmueble::NombreArchivo(const QString &prefijo, const QString &codigo)
{
    QString limpio = NombreDeArchivoLimpio(prefijo + codigo.trimmed());
    // A name made only of dots would point at a folder.
    limpio.replace(QStringLiteral(".."), QStringLiteral("-"));
    return limpio + QStringLiteral(".pdf");
}

// mkpath() also succeeds when the folder is already there, so this can be called before each
// document is written.
QString FichaInmueble::CarpetaFichas()
{
    const QString carpeta = QDir(GetRutaInstalacion()).absoluteFilePath(QStringLiteral("Fichas"));
    if (!QDir().mkpath(carpeta)) throw EZupel(QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(QDir::toNativeSeparators(carpeta)));
    return carpeta;
}

// Without a current company the name is left out and the subject starts at the separator.
QString FichaInmueble::AsuntoFicha(const QString &codigo)
{
    return (EmpresaActual() ? EmpresaActual()->Nombre : QString()) + QStringLiteral(" | Ficha del inmueble ") + codigo;
}

QStringList FichaInmueble::CuerpoFicha(int formato, const TDatosMail &d)
{
    QStringList c = {QStringLiteral("Estimado,"),
                     QStringLiteral("Le enviamos como documento adjunto la ficha detallada del siguiente inmueble : "),
                     QString(),
                     QStringLiteral("Código : ") + d.codigo,
                     QStringLiteral("Tipo : ") + d.tipo,
                     QStringLiteral("Provincia : ") + d.provincia,
                     QStringLiteral("Localidad : ") + d.localidad,
                     QStringLiteral("Dirección : ") + d.direccion,
                     QString()};
    // Format 2 ends here, without the web link and the contact address; any other number gets
    // both.
    if (formato == 2) return c;
    // The property id is appended directly to the configured address, which therefore has to end
    // where the id belongs.
    c << QString() << QStringLiteral("Ficha Web Completa : ") + ParametrosEmpresa.UrlFichaInmueble + QString::number(d.idInmueble)
      << QString() << QString()
      << QStringLiteral("Por favor, si desea escribirnos enviar mails a : ") + (EmpresaActual() ? EmpresaActual()->email : QString());
    return c;
}

QString FichaInmueble::AsuntoTasacion(const QString &codigo)
{
    return (EmpresaActual() ? EmpresaActual()->Nombre : QString()) + QStringLiteral(" | Tasación del inmueble ") + codigo;
}

QStringList FichaInmueble::CuerpoTasacion(const TDatosMail &d)
{
    return {QStringLiteral("Estimado,"),
            QStringLiteral("Le enviamos como documento adjunto la tasación del siguiente inmueble : "),
            QString(),
            QStringLiteral("Código : ") + d.codigo,
            QStringLiteral("Tipo : ") + d.tipo,
            QStringLiteral("Provincia : ") + d.provincia,
            QStringLiteral("Localidad : ") + d.localidad,
            QStringLiteral("Dirección : ") + d.direccion,
            QString()};
}

// A document is still produced when its picture cannot be loaded: an empty path or an exception
// gives a null image, so the caller has to test isNull() before drawing.
QImage FichaInmueble::CargarImagen(const QString &ruta, const QString &codigo)
{
    if (ruta.trimmed().isEmpty()) return {};
    try {
        return ImagenesInmueble::CargarDeInmueble(ruta.trimmed(), codigo).imagen;
    } catch (const std::exception &) {
        return {};
    }
}

// Looks for the logo as a local file first and downloads it only when no such file exists. Without
// a company, without a path, or when the download fails, the result is a null image and not an
// exception.
QImage FichaInmueble::LogoEmpresa()
{
    const TEmpresa *e = EmpresaActual();
    if (!e || e->rutalogo.trimmed().isEmpty()) return {};
    const QString local = QDir::fromNativeSeparators(e->rutalogo.trimmed());
    if (QFileInfo::exists(local)) return QImage(local);
    try {
        QByteArray datos;
        // A reply other than 200 may still carry a body, such as an error page, so its data is not
        // handed to the image reader.
        if (DescargarURL(e->UrlLogo(), datos) != 200) return {};
        return QImage::fromData(datos);
    } catch (const std::exception &) {
        return {};
    }
}

// The agent's own number comes first; when it is blank, the telephones of the current company take
// its place.
QString FichaInmueble::TelefonoAgente(int idUsuario)
{
    const QString propio = ComoTexto(TConsulta(QStringLiteral("SELECT telefonoAgente FROM Usuarios WHERE idUsuario = :id"))
                                         .Bind(QStringLiteral("id"), idUsuario)
                                         .Escalar())
                               .trimmed();
    if (!propio.isEmpty()) return propio;
    return EmpresaActual() ? EmpresaActual()->telefonos : QString();
}

namespace {
// Outer joins throughout: a property missing a locality or a type still prints.
const QString SQLInmueble = QStringLiteral(
    "SELECT I.*, T.Nombre AS TipoInmueble, T.idGrupoInmuebles AS idGrupoInmuebles, "
    "'(' || COALESCE(I.codPostal, '-') || ') ' || COALESCE(L.Nombre, '') AS Localidad, L.Nombre AS NombreLocalidad, "
    "P.Nombre AS Provincia, COALESCE(L.Nombre, '') || ' - ' || COALESCE(P.Nombre, '') AS Ubicacion, B.nombre AS barrio, "
    "E.descripcion AS Estado%1 "
    "FROM Inmuebles I LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
    "LEFT JOIN Localidades L ON L.idLocalidad = I.idLocalidad LEFT JOIN Provincias P ON P.idProvincia = I.idProvincia "
    "LEFT JOIN Barrios B ON B.idBarrio = I.idBarrio LEFT JOIN Estados E ON E.idEstado = I.idEstado%2 "
    "WHERE I.idInmueble = :idInmueble");
// Goes together with JoinsTasacion: the aliases S, U and M used here exist only once those joins
// are in the query, so both are inserted or neither is.
const QString ColumnasTasacion = QStringLiteral(
    ", S.Nombre AS Solicitante, S.email AS email, S.Telefonos AS telefonos, U.Nombre AS Tasador, M.Nombre AS MonedaTasacion");
const QString JoinsTasacion = QStringLiteral(
    " LEFT JOIN Personas S ON S.idPersona = I.idSolicitanteTasacion LEFT JOIN Usuarios U ON U.idUsuario = I.idTasador "
    "LEFT JOIN Monedas M ON M.idMoneda = I.idMonedaTasacion");
// The currency uses an outer join so that an operation without one is still listed; an operation
// whose type is missing from Operaciones is not.
const QString SQLOperaciones = QStringLiteral(
    "SELECT O.idOperacion, OP.operacion, O.precio, M.Nombre AS Moneda FROM OperacionesDeInmueble O "
    "JOIN Operaciones OP ON OP.idOperacion = O.idOperacion LEFT JOIN Monedas M ON M.idMoneda = O.idMoneda "
    "WHERE O.idInmueble = :idInmueble ORDER BY O.idOperacion");
// %1 takes the name of a flag column, which cannot be a bound value. Ordering by idImagen makes
// "the first image" the same one on every read.
const QString SQLImagen = QStringLiteral("SELECT ruta FROM Imagenes WHERE (%1 = 1) AND (idInmueble = :idInmueble) ORDER BY idImagen");
const QString SQLComparables = QStringLiteral(
    "SELECT C.*, L.Nombre AS Localidad FROM InmueblesComparables C LEFT JOIN Localidades L ON L.idLocalidad = C.idLocalidad "
    "WHERE C.idInmueble = :idInmueble ORDER BY C.idInmuebleComparable");

// Gives the path of the flagged image with the lowest id, or an empty text when there is none,
// which CargarImagen turns into a null image.
QString PrimeraRuta(const QString &columna, int idInmueble)
{
    const QList<QVariantMap> filas = Filas(SQLImagen.arg(columna), idInmueble);
    return filas.isEmpty() ? QString() : ComoTexto(filas.first().value(QStringLiteral("ruta")));
}

// The part common to both documents: the property row, its operations, the main photo and the map.
// The flag only decides whether the appraisal columns and their joins are added to the property
// query.
FichaInmueble::TDatosFicha Leer(int idInmueble, bool tasacion)
{
    FichaInmueble::TDatosFicha d;
    const QList<QVariantMap> filas = Filas(tasacion ? SQLInmueble.arg(ColumnasTasacion, JoinsTasacion) : SQLInmueble.arg(QString(), QString()),
                                           idInmueble);
    // Checked before filas.first(), which must not be called on an empty list.
    if (filas.isEmpty()) throw EZupel(QStringLiteral("No se encontró el inmueble %1.").arg(idInmueble));
    d.inmueble = filas.first();
    // A property without a type has a null group here and gets 0, for which Caracteristicas prints
    // no features.
    d.idGrupo = NVL(d.inmueble.value(QStringLiteral("idgrupoinmuebles")), 0).toInt();
    d.operaciones = Filas(SQLOperaciones, idInmueble);
    d.rutaFoto = PrimeraRuta(QStringLiteral("fotoPrincipal"), idInmueble);
    d.rutaMapa = PrimeraRuta(QStringLiteral("mapa"), idInmueble);
    return d;
}
}

FichaInmueble::TDatosFicha FichaInmueble::LeerFicha(int idInmueble)
{
    TDatosFicha d = Leer(idInmueble, false);
    QString sql = ValorAtributoDinamico::SQLValores(TDuenioAtributo::Inmueble);
    // The shared query names its parameter :id, while Filas binds :idInmueble, so the placeholder
    // is renamed. The space in the pattern keeps longer names that begin with ":id" untouched.
    d.atributos = Filas(sql.replace(QStringLiteral(":id "), QStringLiteral(":idInmueble ")), idInmueble);
    // The printable text goes under "valor", replacing whatever the row held there; it is worked
    // out from the row before that happens. The loop takes references so that the change stays in
    // d.atributos.
    for (QVariantMap &a : d.atributos) a.insert(QStringLiteral("valor"), ValorAtributoDinamico::TextoValorEnGrilla(a));
    return d;
}

// Adds the comparables and the paths of the images marked for the web, in order of id.
FichaInmueble::TDatosFicha FichaInmueble::LeerTasacion(int idInmueble)
{
    TDatosFicha d = Leer(idInmueble, true);
    d.comparables = Filas(SQLComparables, idInmueble);
    for (const QVariantMap &f : Filas(SQLImagen.arg(QStringLiteral("publicarEnWeb")), idInmueble)) {
        // Stops at the number of pictures the annex takes; with more published images, those with
        // the lowest ids are kept.
        if (d.imagenesPublicadas.size() == ImagenesAnexo) break;
        d.imagenesPublicadas.append(ComoTexto(f.value(QStringLiteral("ruta"))));
    }
    return d;
}
