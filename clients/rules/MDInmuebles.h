#pragma once
// TDM_Inmuebles: everything the property editor holds for one property while
// it is open: the property row, its six lists of child rows (operations,
// images, fixed expenses, attribute values, publications, comparables), each
// kept in memory with its pending changes, the read-only agenda events, the
// company's property types with their code counters and the lookups the
// editor needs. Nothing reaches the database until Guardar writes the whole
// property in one transaction; dropping the object discards every change.
//
// No widgets: the editor and its dialogs use it, and the tests drive it
// directly. Every query is bound to the current company.
#include "base/Currency.h"
#include "base/TestigoDeVida.h"
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include "clients/rules/DatosInmueble.h"
#include <QObject>
#include <QSqlDatabase>
#include <QVariantMap>
#include <array>
#include <memory>
#include <type_traits>

class QSortFilterProxyModel;
class QSqlQueryModel;
class QTemporaryDir;
class TFilasEnCache;
class TRegistro;

// One fixed expense as the editor and the expense dialog pass it by value.
struct TGastoFijoDeInmueble {
    int idGastoFijoGenerico = 0;
    QString descripcion;
    Currency monto;
    Currency porcentaje;
    bool entregaPagoAlProp = false;
    bool trasladaMontoAFactura = false;
    std::array<bool, 12> meses{}; // January to December
    bool incluirEnComision = false;
    bool calculaPorcentaje = false;
    bool solicitarComprobante = false;

    bool operator==(const TGastoFijoDeInmueble &) const = default;
};

namespace MDInmuebles {
// The commission of an operation as its list shows it after a load: price
// times percentage over 100, to whole units, halves away from zero.
Currency MontoComision(Currency precio, Currency porcComision);
// The invoiced amount: on the cap when there is one (> 0) and the price
// reaches it, on the price when the cap is 0 or the price is below it; a
// negative cap gives none (null). Whole units, halves away from zero.
QVariant MontoAFacturar(Currency precio, Currency tope, Currency porcFacturable);
// "SI" for a set flag, "NO" for a cleared one, empty for null.
QString TextoSiNo(const QVariant &valor);
// The code of a property: the type's prefix and the number, no leading zeros.
QString Codigo(const QString &sigla, qint64 indice);
// The widest code the property table holds.
constexpr int LargoCodigo = 6;
// The refusal of a code longer than that.
QString MensajeCodigoLargo(const QString &codigo);

// The details page of a type's group: 1 "C- Q - L", 2 "Deptos", 3 "Terreno",
// 4 "Campo", anything else (0, null) "Detalles".
enum class TPaginaDetalle { Detalles, CQL, Deptos, Terreno, Campo };
TPaginaDetalle PaginaDeGrupo(const QVariant &idGrupoInmuebles);

}

class TDM_Inmuebles : public QObject {
    Q_OBJECT
public:
    // Opens the company's types.
    explicit TDM_Inmuebles(QObject *parent = nullptr);
    ~TDM_Inmuebles() override;

    // idTipo, Nombre, Sigla, Indice, idGrupoInmuebles of the company, by name.
    QSqlQueryModel *qTipos;
    TRegistro *qInmueble;
    TFilasEnCache *qOperaciones, *qImagenes, *qGastos, *qAtributosDinamicos, *qPublicaciones, *qInmueblesComparables;
    TFilasEnCache *qEventos; // read only
    // The images as the image pages filter them (FiltrarImagenes).
    QSortFilterProxyModel *DSImagenes;

    // A new property with the defaults of a new listing (company location,
    // every feature off, published on the web, deal kind 1, dates today), and
    // every child list empty.
    void NuevoInmueble();
    // The property of the company with that id, its child lists and events.
    // Raises EZupel "No se encontró el inmueble ..." for an id of nobody or
    // of another company.
    void AbrirInmueble(int idInmueble);
    int IdInmueble() const;
    // The row's columns the editor handles itself, typed; SetDatos writes
    // back only those that changed.
    TDatosInmueble Datos() const;
    void SetDatos(const TDatosInmueble &datos);
    // One of those columns.
    template <class V> void Asignar(V TDatosInmueble::*campo, const std::type_identity_t<V> &valor)
    {
        TDatosInmueble d = Datos();
        d.*campo = valor;
        SetDatos(d);
    }
    // The group (idGrupoInmuebles) of the property's type; null without a type.
    QVariant GrupoDelTipo() const;

    void SetPropietario(int idPersona);
    void SetSolicitanteTasacion(int idPersona);

    void AgregarGastoFijo(const TGastoFijoDeInmueble &gasto);
    void ModificarGastoFijo(int fila, const TGastoFijoDeInmueble &gasto);
    // The row's columns for a record: the percentage only when it is used,
    // the voucher flag set or null.
    static QVariantMap AsignarGastoFijo(const TGastoFijoDeInmueble &gasto);
    TGastoFijoDeInmueble LeerGastoFijo(int fila) const;

    void AgregarAtributoDinamico(const TAtributoDinamicoDeInmueble &valor);
    void ModificarAtributoDinamico(int fila, const TAtributoDinamicoDeInmueble &valor);

    // 1 public images, 2 private, 3 the main photo, 4 the map; anything else all.
    void FiltrarImagenes(int tipo);
    bool TieneImagenPrincipal() const;
    bool TieneMapa() const;

    // True when a property of the company (archived ones too) has the code,
    // compared without regard to case.
    static bool ExisteCodigo(const QString &codigo, const QSqlDatabase &db = {});
    // The code a new property of the type would get now (the preview): its
    // prefix and the counter plus one, a null counter read as the initial
    // index. Empty for a type of no row.
    static QString SiguienteCodigo(int idTipo, const QSqlDatabase &db = {});
    // Inside the saving transaction: advances the type's counter by one and
    // returns the code it gives. Raises EZupel when the code no longer fits
    // the code column.
    static QString AvanzarIndice(int idTipo, const QSqlDatabase &db = {});

    // Picture files wait, until the property is saved, in a temporary folder
    // of this object (removed with it): the images folder gets nothing from
    // a property that is never saved or whose save is refused, and a new
    // property's pictures land in the folder of the code its save gives. The
    // row of a waiting picture names its file in this column (no table has it).
    static inline const QString ColumnaPendiente = QStringLiteral("archivoPendiente");
    // A new path in the temporary folder for a picture called like `nombre`.
    // Raises EZupel when the folder cannot be made.
    QString NuevoArchivoPendiente(const QString &nombre);

    // Writes the property row and every pending child change, in this order:
    // property (new code in 'A'), operations, images (each waiting picture
    // given its final path in the folder of the saved code), fixed expenses,
    // publications, attribute values and comparables (each when its page is
    // in use), inside the caller's transaction on `db`. Writes no file.
    // Returns the property's id.
    int Escribir(QChar modo, const QSqlDatabase &db = {});
    // After the commit of what Escribir wrote: the waiting pictures move to
    // their final paths (and a chosen file whose stored copy is missing is
    // copied). A file that cannot be placed does not undo the save: its
    // reason is kept for ImagenesNoGuardadas.
    void GuardarArchivosDeImagenes();
    QStringList ImagenesNoGuardadas() const { return m_noGuardadas; }
    // The whole save in one transaction; after the commit the pending rows
    // become the stored state and the pictures are placed. Raises EZupel
    // with everything rolled back and still pending, and no file written.
    int Guardar(QChar modo, const QSqlDatabase &db = {});
    QString Codigo() const;

private:
    void AbrirHijos(int idInmueble);
    void PlanearImagenes(const QString &codigo);
    QList<TFilasEnCache *> Hijos() const;
    // What Guardar leaves to the commit of its unit.
    void Guardado();

    struct TArchivoImagen {
        QString origen, destino;
        bool mover; // a waiting picture moves; a file the user chose is only copied
    };
    std::unique_ptr<QTemporaryDir> m_pendientes;
    int m_nroPendiente = 0;
    QList<TArchivoImagen> m_archivos;
    QStringList m_noGuardadas;
    TTestigoDeVida m_vida;
};
