// What the property search windows do themselves: the list's context menu
// per state and operation and its title, delete and re-entry from the list,
// the classified ads file in each format, the picker's selection and code
// look-up, the filter dialog's round trip, the price adjustment dialog, and
// the main-window entries.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaBusquedaInmuebles.h"
#include "MensajesGuionados.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "clients/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "clients/windows/AjustesPreciosInmuebles.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/FiltrosInmuebles.h"
#include "clients/windows/InmueblesABM.h"
#include "clients/windows/InmueblesABMImp.h"
#include "clients/windows/ListaDePreciosInmuebles.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/ReIngresoInmueble.h"
#include "clients/windows/RegistroClientes.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using FixturaBusqueda::Crear;
using FixturaBusqueda::Id;
using Tipo = IServicioMensajes::TTipo;

namespace {
// Stand-ins for the later subsystems' dialogs the list opens, or none.
template <class TInicio, class TRespuesta> void RegistrarContrato(const TIdDialogo<TInicio, TRespuesta> &id, bool si)
{
    if (si) RegistroVentanas::RegistrarDialogo(id, [](QWidget *, const TInicio &) { return std::optional<TRespuesta>(); });
    else RegistroVentanas::Quitar(id.Clase());
}

void RegistrarContratos(bool si)
{
    RegistrarContrato(DialogosPosteriores::AlquilerABM, si);
    RegistrarContrato(DialogosPosteriores::ReservaDeAlquilerABM, si);
    RegistrarContrato(DialogosPosteriores::PagosAlquiler, si);
}

// The list takes its opening filter from the session globals, so they are set before Inicializar.
// All three are written on each call, otherwise a state or web flag from an earlier test would
// still apply. A state of -1 applies no state filter.
void Lista(TFInmueblesABM &l, int estadoInicial = -1, bool web = false)
{
    Sesion::FiltroInicialEstadoInmueble = estadoInicial;
    Sesion::FiltroInicialOperacionInmueble = -1;
    Sesion::FiltroInicialSoloWeb = web;
    l.Inicializar();
}

// A property has one row per operation, so the code alone does not identify a row: CA1 with prices
// for operations 1 and 2 appears twice. Only rows already read are searched. When nothing matches,
// the current row stays where it was and the result is false.
bool IrA(TFInmueblesABM &l, const QString &codigo, int operacion)
{
    for (int i = 0; i < l.QTabla->FilasLeidas(); ++i)
        if (l.QTabla->Valor(i, QStringLiteral("codigo")).toString() == codigo
            && l.QTabla->Valor(i, QStringLiteral("idOperacion")).toInt() == operacion) {
            l.DBSG->IrAFila(i);
            return true;
        }
    return false;
}
}

class TstBusquedaInmueblesVentanas : public QObject {
    Q_OBJECT

private slots:
    void menuContextual_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("operacion");
        QTest::addColumn<bool>("contratos"); // contract windows registered
        // One digit per action, in the order the loop in menuContextual visits them. "110011"
        // means rent, reserve, mark as sold and archive are enabled, while contract and re-entry
        // are not. Adding an action means changing the loop and every row together.
        QTest::addColumn<QString>("habilitadas"); // alquilar reservar contrato reingreso vendido archivar
        QTest::newRow("disponible, fila de alquiler") << 1 << 1 << true << "110011";
        // Same property and state as the row above, but standing on its sale row: renting and
        // reserving drop out, so the menu depends on the row's operation as well as on the state.
        QTest::newRow("disponible, fila de venta del mismo") << 1 << 2 << true << "000011";
        // Without the contract windows the result for a rental row falls from "110011" to
        // "000011": the actions that need those windows go off and the rest are unaffected.
        QTest::newRow("sin ventanas de contratos") << 1 << 1 << false << "000011";
        QTest::newRow("alquilado") << 3 << 1 << true << "001000";
        QTest::newRow("alquilado sin ventanas") << 3 << 1 << false << "000000";
        QTest::newRow("vendido") << 2 << 2 << true << "000100";
        QTest::newRow("archivado") << 6 << 1 << true << "000100";
    }
    void menuContextual()
    {
        QFETCH(int, estado);
        QFETCH(int, operacion);
        QFETCH(bool, contratos);
        QFETCH(QString, habilitadas);
        TBaseDePrueba base;
        // Both operations are created in every case, so IrA can find the requested row whether the
        // data asks for operation 1 or 2. The last member, empty here, takes extra column
        // assignments as SQL text.
        Crear({QStringLiteral("CA1"), 1, estado, {{1, "100"}, {2, "200"}}, {}});
        // Registration comes before the list is built and its menu evaluated, since the enabled
        // actions depend on which windows the registry holds at that moment.
        RegistrarContratos(contratos);
        TFInmueblesABM l;
        Lista(l);
        QVERIFY(IrA(l, QStringLiteral("CA1"), operacion));
        l.HabilitarMenu();
        QString r;
        // Builds the string that is compared with the expected one, so this order must match the
        // digits in the data rows.
        for (QAction *a : {l.AAlquilar, l.AReservar, l.AIrAlContrato, l.AReIngreso, l.AMarcarVendido, l.AArchivar})
            r += a->isEnabled() ? u'1' : u'0';
        QCOMPARE(r, habilitadas);
        // The property editor is this subsystem's own: the list opens it
        // directly, registered or not.
        QVERIFY(l.AVerDetalles->isEnabled() && l.AAgregar->isEnabled());
        RegistrarContratos(false);
    }

    void titulo_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("todos") << -1 << false << "Listado de inmuebles" << QStringList{"CA1", "CA2"};
        // With both a state and the web flag the title names only the state, the same text as the
        // "disponibles" row. The Internet wording appears only when no state is set.
        QTest::newRow("publicados") << 1 << true << "Listado de inmuebles disponibles" << QStringList{"CA1"};
        QTest::newRow("web sin estado") << -1 << true << "Listado de inmuebles publicados en Internet" << QStringList{"CA1"};
        QTest::newRow("disponibles") << 1 << false << "Listado de inmuebles disponibles" << QStringList{"CA1"};
    }
    void titulo()
    {
        QFETCH(int, estado);
        QFETCH(bool, web);
        QFETCH(QString, titulo);
        QFETCH(QStringList, codigos);
        TBaseDePrueba base;
        // CA1 is in state 1 and published, CA2 is in state 3 and not published. Either filter on
        // its own therefore leaves just CA1, and only the unfiltered case shows both.
        Crear({QStringLiteral("CA1"), 1, 1, {}, QStringLiteral("publicarEnWeb = 1")});
        Crear({QStringLiteral("CA2"), 1, 3, {}, {}});
        TFInmueblesABM l;
        Lista(l, estado, web);
        QCOMPARE(l.LTitulo->text(), titulo);
        // The codes are gathered in row order and compared as a list, so the test also fixes that
        // CA1 comes before CA2.
        QStringList r;
        for (int i = 0; i < l.QTabla->FilasLeidas(); ++i) r << l.QTabla->Valor(i, QStringLiteral("codigo")).toString();
        QCOMPARE(r, codigos);
    }

    void eliminarDesdeLaLista_data()
    {
        QTest::addColumn<bool>("relacionado");
        QTest::newRow("con un contrato") << true;
        QTest::newRow("libre") << false;
    }
    void eliminarDesdeLaLista()
    {
        QFETCH(bool, relacionado);
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}}, {}});
        // A rental that points to the property is what makes the deletion be refused after the
        // user has already confirmed it.
        if (relacionado) FixturaInmuebles::Alquiler(id, 1);
        TFInmueblesABM l;
        Lista(l);
        {
            // The script has to be in place before the action runs, because the action asks and
            // informs through the message service. The 1 on the confirmation is the answer that
            // lets the deletion go ahead.
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR el inmueble de código : CA1 ?"), 1);
            g.s().Esperar(Tipo::Informacion, relacionado ? QStringLiteral("No se puede eliminar el inmueble ya que tiene relaciones")
                                                         : QStringLiteral("Se eliminó correctamente el Inmueble."));
            l.AEliminarExecute();
        }
        // Id gives 0 for a code that no longer exists. The database and the list on screen are
        // checked separately: a deletion that worked but left the old row showing would fail on
        // the next line.
        QCOMPARE(Id(QStringLiteral("CA1")) != 0, relacionado);
        QCOMPARE(l.QTabla->EstaVacia(), !relacionado);
    }

    void reIngresoDesdeLaLista()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 2, {{2, "100"}}, {}});
        TFInmueblesABM l;
        Lista(l);
        QVERIFY(IrA(l, QStringLiteral("CA1"), 2));
        TGuion g;
        g.s().Esperar(Tipo::Confirmacion, QStringLiteral("RE INGRESAR"), 1);
        g.s().Esperar(Tipo::Informacion, QStringLiteral("El inmueble ha sido re ingresado correctamente"));
        // AReIngresoExecute opens a modal dialog and does not return until it closes. The zero
        // timer is queued beforehand so that it fires inside the dialog's own event loop, where it
        // finds the active modal window and accepts it.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TFReIngresoInmueble *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->ECodigoInm->text(), QStringLiteral("CA1"));
            d->AAceptarExecute();
        });
        l.AReIngresoExecute();
        // The state must go from 2 to 1 in the table and also in the list's loaded row, which
        // shows that the list refreshes itself after the re-entry.
        QCOMPARE(FixturaInmuebles::Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), Id(QStringLiteral("CA1"))).toInt(), 1);
        QCOMPARE(l.QTabla->Valor(0, QStringLiteral("idEstado")).toInt(), 1);
    }

    void clasificados_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("comienzo");
        QTest::newRow("documento") << "Clasificados.doc" << QByteArray("<html>");
        // The length is given explicitly, so the expected prefix is exactly these two bytes.
        QTest::newRow("planilla") << "Clasificados.xls" << QByteArray("\x09\x08", 2);
        QTest::newRow("pdf") << "Clasificados.pdf" << QByteArray("%PDF");
        // A name without an extension is saved as a document: "Avisos" ends up on disk as
        // "Avisos.doc" and starts like the first case.
        QTest::newRow("sin extensión: documento") << "Avisos" << QByteArray("<html>");
        QTest::newRow("cancelado") << "" << QByteArray();
    }
    void clasificados()
    {
        QFETCH(QString, archivo);
        QFETCH(QByteArray, comienzo);
        TBaseDePrueba base;
        // The property is marked for the newspaper and has a title and an ad text, so there is
        // something to write to the file.
        Crear({QStringLiteral("CA1"), 1, 1, {}, QStringLiteral("publicarEnDiario = 1, titulo = 'A', aviso = 'Casa con vista al mar'")});
        TFInmueblesABM l;
        Lista(l);
        QTemporaryDir dir;
        // An empty path plays the part of a user who cancels the save dialog. The action must then
        // ask for a path instead of reporting success.
        const QString ruta = archivo.isEmpty() ? QString() : dir.filePath(archivo);
        {
            TGuion g;
            g.s().Esperar(Tipo::GuardarArchivo, {}, 0, ruta);
            g.s().Esperar(Tipo::Informacion, archivo.isEmpty() ? QStringLiteral("Debe indicar una ruta para el archivo a generar.")
                                                               : QStringLiteral("Se generaron los clasificados correctamente"));
            l.AGenerarClasificadosExecute();
        }
        if (archivo.isEmpty()) return;
        // The dot is looked for in the bare file name, not in the full path, because the temporary
        // directory's own name could contain one. Only when it is missing is ".doc" added to find
        // the file.
        QFile f(archivo.contains(u'.') ? ruta : ruta + QStringLiteral(".doc"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(comienzo));
    }

    void configuracionDeLaEmpresa_data()
    {
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<QString>("campoGuardado");
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QString>("campoInicial");
        const QStringList porDefecto = {"idEstado", "Estado", "codigo", "Propietario", "Direccion", "TipoInmueble",
                                        "Provincia", "Localidad", "precio", "moneda", "operacion"};
        QTest::newRow("sin filas: las columnas de siempre") << false << "" << porDefecto << "I.direccion";
        // The expected columns follow the stored positions, titulo (1) before Vendedor (2), and
        // leave out codigo, stored as not visible. idEstado comes first although no stored row
        // mentions it.
        QTest::newRow("con filas y un campo propio") << true << "I.Titulo" << QStringList{"idEstado", "titulo", "Vendedor"} << "I.Titulo";
        // A stored search field that the list does not accept is ignored, and the search starts on
        // I.direccion as it does with no configuration.
        QTest::newRow("campo ajeno") << true << "I.descripcion" << QStringList{"idEstado", "titulo", "Vendedor"} << "I.direccion";
    }
    void configuracionDeLaEmpresa()
    {
        QFETCH(bool, conFilas);
        QFETCH(QString, campoGuardado);
        QFETCH(QStringList, columnas);
        QFETCH(QString, campoInicial);
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}}, QStringLiteral("titulo = 'Casa linda'")});
        // The rows are inserted out of position order, so the columns can only come out right if
        // the list sorts them by posicion rather than by insertion.
        if (conFilas)
            for (const auto &f : QList<QVariantList>{{"Vendedor", 2, 1}, {"titulo", 1, 1}, {"codigo", 3, 0}})
                EjecutarSQL(QStringLiteral("INSERT INTO ConfiguracionColumnasEntidad (nombreColumna, nombreVisible, posicion, visible, "
                                           "ancho, idEntidad, idEmpresa) VALUES (:n, :n, :p, :v, 90, 2, 1)"),
                            {{QStringLiteral("n"), f[0]}, {QStringLiteral("p"), f[1]}, {QStringLiteral("v"), f[2]}});
        if (!campoGuardado.isEmpty())
            EjecutarSQL(QStringLiteral("INSERT INTO ConfiguracionBuscadorEntidad (campoDeBusqueda, idEntidad, idEmpresa) VALUES (:c, 2, 1)"),
                        {{QStringLiteral("c"), campoGuardado}});
        // These options are global. They are on only while the list opens, which is when it picks
        // its columns and search field, and go off before the checks so that a failed comparison
        // cannot leave them on for later tests.
        OpcionesEmpresa.configurarColumnasEntidad = true;
        OpcionesEmpresa.configurarBuscadorEntidad = true;
        TFInmueblesABM l;
        Lista(l);
        OpcionesEmpresa.configurarColumnasEntidad = false;
        OpcionesEmpresa.configurarBuscadorEntidad = false;
        QStringList r;
        // The server engine gives result names in lower case.
        for (const TColumnaGrilla &c : l.QTabla->Columnas()) r << c.campo.toLower();
        for (QString &c : columnas) c = c.toLower();
        QCOMPARE(r, columnas);
        QCOMPARE(l.CampoBusqueda, campoInicial);
        QCOMPARE(l.QTabla->FilasLeidas(), 1);
    }

    void impresiones_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("formato 1") << 1 << QStringList{"Listado de Inmuebles", "Precio Original", "CA1", "Belgrano 1", "Empresa modelo"};
        QTest::newRow("formato 2") << 2 << QStringList{"Listado de Inmuebles", "Vendedor", "Situación", "CA1", "Casa linda", "Activa"};
        QTest::newRow("sin formato") << 3 << QStringList{};
    }
    void impresiones()
    {
        QFETCH(int, formato);
        QFETCH(QStringList, textos);
        TBaseDePrueba base;
        // The far-off due date keeps the printed situation from depending on the day the test is
        // run.
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}},
               QStringLiteral("direccion = 'Belgrano 1', titulo = 'Casa linda', tipoNegocio = 2, fechaVtoNegocio = '2999-01-01'")});
        Crear({QStringLiteral("CA2"), 1, 3, {{1, "100"}}, {}});
        TFInmueblesABM l;
        // Opening on state 1 leaves CA2, in state 3, out of the list, which the last check of this
        // test relies on.
        Lista(l, 1);
        if (formato == 3) {
            // Format 3 has no printout, so the action must answer with a message. The parameter is
            // global and goes back to 1 before leaving. This case returns early because there is
            // no document to search.
            ParametrosEmpresa.idFormatoFichaInmueble = 3;
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("No tiene configurado un formato de impresión de ficha"));
            l.AImprimirExecute();
            ParametrosEmpresa.idFormatoFichaInmueble = 1;
            return;
        }
        // Preparar builds the document from the list's template and returns it, so its contents
        // can be searched without printing. Each format has its own class.
        const TDocumentoImp doc = formato == 1 ? TFInmueblesABMImp::Preparar(l.QTabla->Plantilla())
                                               : TFInmueblesABMImpF2::Preparar(l.QTabla->Plantilla());
        // A text counts as present if the document's search finds it or if it is part of the
        // joined texts at index 0. The text itself is the failure message, so a failure says which
        // one was missing.
        for (const QString &t : textos) QVERIFY2(doc.BuscarTexto(t) || doc.Textos(0).join(u'|').contains(t), qPrintable(t));
        // The printout follows the list's criteria: the rented one is not there.
        QVERIFY(!doc.BuscarTexto(QStringLiteral("CA2")));
    }

    // A window that has no use for a button of its base keeps it hidden once
    // its list opens with rows (the base enables its buttons then) and
    // after every refresh: the price list shows no "Imprimir" nor "Procesar".
    void botonesOcultos_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::newRow("lista de precios") << "precios";
        QTest::newRow("profesiones") << "profesiones";
    }
    void botonesOcultos()
    {
        QFETCH(QString, ventana);
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}}, {}});
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (1, 'Abogado', 1)"));
        if (ventana == u"precios") {
            TFListaDePreciosInmuebles l;
            // The window is shown before it loads, so the state of its buttons is checked as the
            // user would see it.
            l.show();
            l.Inicializar();
            QVERIFY(!l.qInforme->EstaVacia());
            l.AProcesarExecute();
            QVERIFY(l.TB_Imprimir->isHidden() && l.TB_Procesar->isHidden());
            // The counterpart of the check above: a button this window does use has to be visible
            // and enabled, so hiding everything would not pass.
            QVERIFY(!l.TB_Exportar->isHidden() && l.TB_Exportar->isEnabled());
        } else {
            TFProfesionesABM p;
            p.show();
            p.Inicializar();
            QVERIFY(!p.QTabla->EstaVacia());
            p.AActualizarExecute();
            QVERIFY(p.TB_Imprimir->isHidden());
            QVERIFY(!p.TB_Modificar->isHidden() && p.TB_Modificar->isEnabled());
        }
    }

    void selector()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}, {2, "200"}}, {}});
        Crear({QStringLiteral("CA2"), 1, 3, {{1, "300"}}, {}});
        TFBuscarInmueble b;
        b.InicializarCriterios();
        b.Inicializar();
        // Two rows from two properties: both belong to CA1, one per operation. CA2, in state 3, is
        // left out by the picker's initial criteria.
        QCOMPARE(b.qDatos->FilasLeidas(), 2);
        // No property editor is registered at this point, so adding and viewing details are off.
        // agregarDesdeElSelector registers one and sees Agregar enabled.
        QVERIFY(!b.AAgregar->isEnabled() && !b.AVerDetalles->isEnabled());
        // Row 1 is CA1's second row, the sale. Accepting must return the operation of the chosen
        // row, 2, along with the property.
        b.DBSG->IrAFila(1);
        b.AAceptarExecute();
        QCOMPARE(b.result(), int(QDialog::Accepted));
        QCOMPARE(b.Inmueble().GetCodigo(), QStringLiteral("CA1"));
        QCOMPARE(b.GetIdOperacion(), 2);
        // Narrowed to the sales after the criteria said "any operation".
        TFBuscarInmueble v;
        v.InicializarCriterios();
        // The order matters: InicializarCriterios sets the starting criteria, this call narrows
        // them, and Inicializar loads the rows. Of CA1's two rows only the sale is left.
        v.FiltrarOperacionesDeVenta();
        v.Inicializar();
        QCOMPARE(v.qDatos->FilasLeidas(), 1);
        // A code look-up without showing it, under the stored operation.
        TFBuscarInmueble c;
        c.InicializarCriterios();
        c.SetIdOperacion(2);
        // CA2 has a price only for operation 1, so with operation 2 stored the look-up fails. Once
        // the operation goes back to -1 the code is found, even typed in lower case.
        QVERIFY(!c.BuscarPorCodigo(QStringLiteral("CA2"), -1, u'X'));
        c.SetIdOperacion(-1);
        QVERIFY(c.BuscarPorCodigo(QStringLiteral("ca2"), 3, u'X'));
        QCOMPARE(c.Inmueble().GetCodigo(), QStringLiteral("CA2"));
        QVERIFY(!c.BuscarPorCodigo(QStringLiteral("CA2"), 3, u'A'));
    }

    void agregarDesdeElSelector()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {}, QStringLiteral("direccion = 'Belgrano 1'")});
        RegistroVentanas::RegistrarDialogo(DialogosClientes::InmuebleABM,
                                           [](QWidget *, const TInicioInmuebleABM &e) -> std::optional<TRespuestaInmuebleABM> {
            if (e.modo != TModoInmuebleABM::Alta) return std::nullopt;
            return TRespuestaInmuebleABM{.codigoInmueble = QStringLiteral("Belgrano")};
        });
        TFBuscarInmueble b;
        b.InicializarCriterios();
        b.Inicializar();
        QVERIFY(b.AAgregar->isEnabled());
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Se aseguró que el inmueble no exista en la lista ?"), 1);
            b.AAgregarExecute();
        }
        // The code returned by the editor becomes the search text and the list is searched again.
        // "Belgrano" is not the property's code, CA1, but the start of its address, and the row is
        // still found.
        QCOMPARE(b.MEpatron->text(), QStringLiteral("Belgrano"));
        QCOMPARE(b.qDatos->FilasLeidas(), 1);
        RegistroVentanas::Quitar(QStringLiteral("TFInmuebleABM"));
    }

    void filtro_data()
    {
        QTest::addColumn<bool>("rango");
        QTest::addColumn<QString>("dormitorios"); // "-": box unticked
        QTest::addColumn<bool>("acepta");
        QTest::newRow("rango y dormitorios") << true << "3" << true;
        // Unticking the range must return the limits the dialog was given, 10 and 20, and not the
        // 50 and 75.5 typed into the boxes.
        QTest::newRow("rango destildado conserva los límites") << false << "-" << true;
        // A ticked bedrooms box with no number is refused with a warning, and the dialog is not
        // accepted.
        QTest::newRow("dormitorios vacíos") << false << "" << false;
    }
    void filtro()
    {
        QFETCH(bool, rango);
        QFETCH(QString, dormitorios);
        QFETCH(bool, acepta);
        TBaseDePrueba base;
        TFiltrosInmuebles c = InmueblesABM_Criterios();
        c.precioDesde = Currency::FromInt(10);
        c.precioHasta = Currency::FromInt(20);
        c.rangoDePrecios = true;
        TFFiltrosInmuebles d;
        d.Inicializar(c);
        QCOMPARE(d.FEDesde->Importe(), Currency::FromInt(10));
        d.CHRangoPrecios->setChecked(rango);
        // The limits are typed in every case, even with the range unticked, so that case can prove
        // they are discarded.
        d.FEDesde->setText(QStringLiteral("50"));
        d.FEHasta->setText(QStringLiteral("75.5"));
        d.CHDormitorios->setChecked(dormitorios != QLatin1String("-"));
        if (dormitorios != QLatin1String("-")) d.EDormitorios->setText(dormitorios);
        // The operation is chosen by its stored value, -2, so the test does not depend on its
        // position in the combo.
        d.CBOperacion->setCurrentIndex(d.CBOperacion->findData(-2));
        d.CHArchivados->setChecked(true);
        {
            TGuion g;
            if (!acepta) g.s().Esperar(Tipo::Advertencia, QStringLiteral("dormitorios"));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result() == QDialog::Accepted, acepta);
        if (!acepta) return;
        QCOMPARE(d.Filtro.rangoDePrecios, rango);
        QCOMPARE(d.Filtro.precioDesde, rango ? Currency::FromInt(50) : Currency::FromInt(10));
        QCOMPARE(d.Filtro.precioHasta, rango ? Currency::Parse(QStringLiteral("75.5")) : Currency::FromInt(20));
        // Among the accepted cases the one with the range is also the one with 3 bedrooms, so
        // rango can select both expectations. An unticked box gives -1.
        QCOMPARE(d.Filtro.cantDormitorios, rango ? 3 : -1);
        QCOMPARE(d.Filtro.idOperacion, -2);
        QVERIFY(d.Filtro.archivados);
    }

    void ajusteDePrecios()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{2, "100"}}, {}});
        Crear({QStringLiteral("CA2"), 1, 3, {{2, "100"}}, {}});
        TFiltrosInmuebles c = InmueblesABM_Criterios();
        c.idEstado = -1;
        TFAjustesPreciosInmuebles d;
        QVERIFY(d.Inicializar(c));
        // The criteria do not filter by state and both properties have a sale at 100, yet only CA1
        // is offered: the dialog itself leaves out CA2, which is in state 3.
        QCOMPARE(d.DBGAjustes->model()->rowCount(), 1);
        d.FEAjuste->setText(QStringLiteral("10"));
        d.CAplicar->setCurrentIndex(1);
        {
            TGuion g;
            // Three questions are expected in this order: one for each of the two adjustments and
            // one for the final confirmation, which stores the prices.
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿Confirma AJUSTAR los precios?"), 1);
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿Confirma AJUSTAR los precios?"), 1);
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("Esta operación no se puede deshacer."), 1);
            d.AAplicarAjusteExecute();
            d.AAplicarAjusteExecute();
            // The second 10 % applies to the already adjusted price: 100 becomes 110 and then 121,
            // not 120. Points and commas are removed so that the regional number format does not
            // matter, and 121 with two decimals reads "12100".
            QCOMPARE(d.DBGAjustes->model()->index(0, 7).data().toString().remove(u'.').remove(u','), QStringLiteral("12100"));
            d.AConfirmarExecute();
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // CA1 has a single operation, so this scalar query can only return the adjusted price. It
        // is read from the table to show that confirming wrote it.
        QCOMPARE(Currency::FromVariant(TConsulta(QStringLiteral("SELECT precio FROM OperacionesDeInmueble WHERE idInmueble = :i"))
                                           .Bind(QStringLiteral("i"), Id(QStringLiteral("CA1"))).Escalar()),
                 Currency::FromInt(121));
    }

    void entradasDelMenuPrincipal()
    {
        // These registrations stay in the shared registry. As the last test declared, this one
        // runs after selector, which needs the property editor to be unregistered.
        RegistroClientes::Registrar();
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFInmueblesABM")));
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFListaDePreciosInmuebles")));
        // Other windows reach the picker by name; a code it finds answers at once.
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}}, {}});
        // The code goes in as "ca1" and the answer carries the stored form, "CA1", with the
        // operation of its only row. No script or timer is needed because the look-up resolves
        // without user input.
        const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarInmueble, nullptr,
                                                      {.codigo = QStringLiteral("ca1"), .soloDisponibles = true});
        QVERIFY(r.has_value());
        QCOMPARE(r->idInmueble, Id(QStringLiteral("CA1")));
        QCOMPARE(r->idOperacion, 1);
        QCOMPARE(r->codigoInmueble, QStringLiteral("CA1"));
    }

private:
    static TFiltrosInmuebles InmueblesABM_Criterios()
    {
        // In these criteria -1 means no filter on that field. The fields not set here keep the
        // defaults of TFiltrosInmuebles, and each test changes what it needs on its own copy.
        TFiltrosInmuebles c;
        c.idEstado = -1;
        c.idBarrio = -1;
        return c;
    }
};

HALVORIN_PRUEBA(TstBusquedaInmueblesVentanas)
#include "tst_busqueda_inmuebles_ventanas.moc"
