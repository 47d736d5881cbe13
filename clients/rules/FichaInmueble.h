#pragma once
// What the printed documents of one property need without a window: the
// feature table both sheet layouts and both appraisal layouts print, the
// texts their headings compute, the rows they read, the pictures they show
// (local file first, the image server second), and where the mailed copies
// are written. The layouts themselves are in clients/windows.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace FichaInmueble {
inline constexpr int CantCaracteristicas = 30;
inline const QString SinFormato = QStringLiteral("No tiene configurado un formato de impresión de ficha");

// Up to 30 label/value pairs; a pair prints only when its label is not empty.
struct TCaracteristicas {
    QStringList etiquetas;
    QStringList valores;
    // The pairs that print, in order.
    QList<QPair<QString, QString>> Pares() const;
};

// The table for a property row (column names in any case) and its type's
// group (null counts as 0; groups other than 1-4 give 30 empty pairs). The
// choice columns print the text of the fixed option list.
TCaracteristicas Caracteristicas(const QVariantMap &inmueble, const QVariant &idGrupo);

// The two layouts a company may choose; anything else refuses to print.
inline bool FormatoValido(int formato) { return formato == 1 || formato == 2; }

// The property's internal description (TInmueble::DescripcionInterna):
// "(CA1) Casa En San Martín 12", "(CA1) Casa En San Martín - Nro:12 Piso:3 Dto:B".
QString Encabezado(const QVariantMap &inmueble);
// Layout 1: "Inmueble disponible para: Alquiler - Venta " for an available
// property with operations; empty otherwise.
QString TextoDisponibilidad(int idEstado, const QStringList &operaciones);
// Layout 2: "Alquiler ", " Venta ", " Pre Venta " joined for an available
// property; " Inmueble " and the state's description otherwise.
QString TextoOperacion(bool disponible, const QList<int> &operaciones, const QString &estado);

// "FichaInmueble" + code + ".pdf", the code made fit for a file name (a code
// comes from a type prefix the user typed).
QString NombreArchivo(const QString &prefijo, const QString &codigo);
// The folder "Fichas" of the installation, created when missing. Raises
// EZupel when it cannot be created.
QString CarpetaFichas();

// The mail of a sheet (layout 1 or 2) or of an appraisal.
struct TDatosMail {
    QString codigo, tipo, provincia, localidad, direccion;
    int idInmueble = 0;
};
QString AsuntoFicha(const QString &codigo);
QStringList CuerpoFicha(int formato, const TDatosMail &d);
QString AsuntoTasacion(const QString &codigo);
QStringList CuerpoTasacion(const TDatosMail &d);

// A stored image path shown the usual way: the local file when it exists,
// otherwise its file name fetched from the company's folder of the property
// code on the image server. A null image when the path is blank or neither
// answers: a missing picture never stops a document.
QImage CargarImagen(const QString &ruta, const QString &codigo);
// The company logo of layout 1: the file rutalogo, else its web copy; none
// when rutalogo is blank.
QImage LogoEmpresa();
// The telephone printed for the agent: the user's own when set, else the
// company's telephones.
QString TelefonoAgente(int idUsuario);

// Everything a sheet or an appraisal prints of one property.
struct TDatosFicha {
    QVariantMap inmueble;          // the row with TipoInmueble, Localidad, Provincia, Ubicacion, barrio, Estado, ...
    QList<QVariantMap> operaciones; // idOperacion, operacion, precio, Moneda
    QList<QVariantMap> atributos;   // descAtributo, Valor, descValor
    QList<QVariantMap> comparables; // the row with Localidad
    QString rutaFoto, rutaMapa;
    QStringList imagenesPublicadas; // the first six published, in the query's order
    int idGrupo = 0;
};
// Raises EZupel when no property has that id.
TDatosFicha LeerFicha(int idInmueble);
// The appraisal adds the applicant, appraiser, currency, comparables and the
// published images of the annex.
TDatosFicha LeerTasacion(int idInmueble);
inline constexpr int ImagenesAnexo = 6;
}
