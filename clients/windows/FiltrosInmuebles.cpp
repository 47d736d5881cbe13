/*
 * Shows a property criteria record in controls and reads it back when the user applies it. Filtro
 * is both input and output: Inicializar copies the criteria into it, and AAceptarExecute
 * overwrites it only after the typed numbers have parsed. Country, province, locality and
 * neighbourhood form a chain in which changing one reloads those below it, so they have to be
 * selected from the top down.
 */
#include "clients/windows/FiltrosInmuebles.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The list's "any" entry (-1) and the fixed ones, then the catalogue; a list
// that cannot be read is reported and keeps only those entries.
template <typename F>
void Llenar(QComboBox *c, const QString &todos, F leer, const TOpciones &fijos = {})
{
    // The \"any\" entry goes first so that it takes row 0, the row Elegir falls back on.
    const TOpciones primeras = TOpciones{{-1, todos}} + fijos;
    try {
        // leer() runs inside the try, so a failed catalogue read arrives at the handler before
        // this combo is filled. The dialog then still opens, with the fixed entries to choose
        // from.
        LlenarCombo(c, leer(), primeras);
    } catch (const EZupel &e) {
        LlenarCombo(c, {}, primeras);
        Mensajes::Error(e.Mensaje());
    }
}
}

TFFiltrosInmuebles::TFFiltrosInmuebles(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Filtrar Inmuebles"));
    AAceptar->setText(QStringLiteral("Aplicar Filtros (F2)"));
    AAceptar->setShortcut(QKeySequence(Qt::Key_F2));
    Escritura::NoEscribe(AAceptar);
    auto *tabs = new QTabWidget(Cuerpo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->addWidget(tabs);

    auto *basicos = new QWidget(tabs);
    auto *f = new QFormLayout(basicos);
    auto combo = [&](const QString &titulo) {
        auto *c = new QComboBox(basicos);
        f->addRow(titulo, c);
        return c;
    };
    CBTipo = combo(QStringLiteral("Tipo:"));
    CBPais = combo(QStringLiteral("País:"));
    CBProvincia = combo(QStringLiteral("Provincia:"));
    CBLocalidad = combo(QStringLiteral("Localidad:"));
    CBBarrio = combo(QStringLiteral("Barrio:"));
    LMiZona = new TEtiquetaEnlace(QStringLiteral(" mi zona "), basicos);
    LMiZona->setToolTip(QStringLiteral("Buscar inmuebles en mi zona"));
    f->addRow(QString(), LMiZona);
    CBPropietario = combo(QStringLiteral("Propietario:"));
    CBOperacion = combo(QStringLiteral("Operación:"));
    CBEstado = combo(QStringLiteral("Estado:"));
    CBMoneda = combo(QStringLiteral("Moneda:"));
    CHRangoPrecios = new QCheckBox(QStringLiteral("Indicar rango de precios"), basicos);
    f->addRow(QString(), CHRangoPrecios);
    auto *rango = new QWidget(basicos);
    auto *h = new QHBoxLayout(rango);
    h->setContentsMargins(0, 0, 0, 0);
    FEDesde = new TFloatEdit(rango);
    FEHasta = new TFloatEdit(rango);
    for (TFloatEdit *e : {FEDesde, FEHasta}) e->SetDigits(2);
    h->addWidget(new QLabel(QStringLiteral("Desde :"), rango));
    h->addWidget(FEDesde);
    h->addWidget(new QLabel(QStringLiteral("Hasta :"), rango));
    h->addWidget(FEHasta);
    f->addRow(QString(), rango);
    rango->setVisible(false);
    // The tick box alone controls whether the range is visible, so setChecked in Inicializar also
    // shows or hides it.
    connect(CHRangoPrecios, &QCheckBox::toggled, rango, &QWidget::setVisible);
    tabs->addTab(basicos, QStringLiteral("Datos Básicos"));

    auto *especificos = new QWidget(tabs);
    auto *v = new QVBoxLayout(especificos);
    CHSoloWeb = new QCheckBox(QStringLiteral("Solo inmuebles a publicar en Web"), especificos);
    CHDormitorios = new QCheckBox(QStringLiteral("Indicar cantidad de dormitorios"), especificos);
    EDormitorios = new TZupelEdit(especificos);
    EDormitorios->setVisible(false);
    connect(CHDormitorios, &QCheckBox::toggled, EDormitorios, &QWidget::setVisible);
    CHArchivados = new QCheckBox(QStringLiteral("Ver inmuebles archivados"), especificos);
    CHDestacados = new QCheckBox(QStringLiteral("Ver inmuebles destacados"), especificos);
    for (QWidget *w : {static_cast<QWidget *>(CHSoloWeb), static_cast<QWidget *>(CHDormitorios), static_cast<QWidget *>(EDormitorios),
                       static_cast<QWidget *>(CHArchivados), static_cast<QWidget *>(CHDestacados)})
        v->addWidget(w);
    v->addStretch(1);
    tabs->addTab(especificos, QStringLiteral("Datos Específicos"));

    Llenar(CBTipo, QStringLiteral(" -- TODOS LOS TIPOS --"), [] { return Catalogos::TiposDeInmuebles(); });
    Llenar(CBPais, QStringLiteral(" -- TODOS LOS PAISES -- "), [] { return Catalogos::Paises(); });
    Llenar(CBPropietario, QStringLiteral(" -- TODOS LOS PROPIETARIOS --"), [] { return Catalogos::PropietariosConInmuebles(); });
    // The extra entry -2 stands for all sales together. It sits after -1 and ahead of the
    // catalogue, and reaches idOperacion like an ordinary id.
    Llenar(CBOperacion, QStringLiteral(" -- TODAS LAS OPERACIONES -- "), [] { return Catalogos::Operaciones(); },
           {{-2, QStringLiteral(" -- Todas las Ventas -- ")}});
    Llenar(CBEstado, QStringLiteral(" -- TODOS LOS ESTADOS -- "), [] { return Catalogos::EstadosInmueble(); });
    Llenar(CBMoneda, QStringLiteral(" -- TODAS LAS MONEDAS -- "), [] { return Catalogos::Monedas(Catalogos::TOrden::PorId); });
    // The first load is a direct call because the signals are connected only afterwards. CBPais
    // must already be filled, as its selection decides which provinces are read.
    CargarProvincias();
    connect(CBPais, &QComboBox::currentIndexChanged, this, [this] { CargarProvincias(); });
    connect(CBProvincia, &QComboBox::currentIndexChanged, this, [this] { CargarLocalidades(); });
    connect(CBLocalidad, &QComboBox::currentIndexChanged, this, [this] { CargarBarrios(); });
    connect(LMiZona, &TEtiquetaEnlace::Clic, this, [this] { LMiZonaClick(); });
    resize(520, 460);
}

void TFFiltrosInmuebles::CargarProvincias()
{
    Llenar(CBProvincia, QStringLiteral(" -- TODAS LAS PROVINCIAS -- "), [this] { return Catalogos::Provincias(Elegido(CBPais)); });
    // Called directly so the lower lists follow even when refilling this combo emits no index
    // change. CargarLocalidades does the same for the neighbourhoods.
    CargarLocalidades();
}

void TFFiltrosInmuebles::CargarLocalidades()
{
    Llenar(CBLocalidad, QStringLiteral(" -- TODAS LAS LOCALIDADES -- "), [this] { return Catalogos::Localidades(Elegido(CBProvincia)); });
    CargarBarrios();
}

void TFFiltrosInmuebles::CargarBarrios()
{
    Llenar(CBBarrio, QStringLiteral(" -- TODOS LOS BARRIOS -- "), [this] { return Catalogos::Barrios(Elegido(CBLocalidad)); });
}

void TFFiltrosInmuebles::Elegir(QComboBox *c, int id)
{
    // findData gives -1 for an id that is not in the list, for instance one missing from the
    // catalogue, and the combo then falls back to row 0, \"any\".
    const int i = c->findData(id);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// An empty combo has index -1 and its currentData would convert to 0, which could pass for an id.
// Returning -1 makes it mean \"any\" instead.
int TFFiltrosInmuebles::Elegido(const QComboBox *c) { return c->currentIndex() < 0 ? -1 : c->currentData().toInt(); }

void TFFiltrosInmuebles::Inicializar(const TFiltrosInmuebles &criterios)
{
    Filtro = criterios;
    Elegir(CBTipo, Filtro.idTipoInmueble);
    // The next four selections must stay in this order. Each one reloads the lists below it
    // through the constructor's connections, so a neighbourhood with id 7 can be found only once
    // its locality is selected; tried earlier, findData would return -1 and the choice would fall
    // back to \"any\".
    Elegir(CBPais, Filtro.idPais);
    Elegir(CBProvincia, Filtro.idProvincia);
    Elegir(CBLocalidad, Filtro.idLocalidad);
    Elegir(CBBarrio, Filtro.idBarrio);
    Elegir(CBPropietario, Filtro.idPropietario);
    Elegir(CBOperacion, Filtro.idOperacion);
    Elegir(CBEstado, Filtro.idEstado);
    Elegir(CBMoneda, Filtro.idMoneda);
    CHSoloWeb->setChecked(Filtro.soloWeb);
    CHRangoPrecios->setChecked(Filtro.rangoDePrecios);
    CHArchivados->setChecked(Filtro.archivados);
    CHDestacados->setChecked(Filtro.destacados);
    // Without a range the edits are left alone, while the bounds in the criteria survive in
    // Filtro.
    if (Filtro.rangoDePrecios) {
        FEDesde->SetImporte(Filtro.precioDesde);
        FEHasta->SetImporte(Filtro.precioHasta);
    }
    // Here -1 means no bedroom filter, while 0 is a real value: it ticks the box and shows \"0\".
    CHDormitorios->setChecked(Filtro.cantDormitorios != -1);
    EDormitorios->setText(Filtro.cantDormitorios != -1 ? QString::number(Filtro.cantDormitorios) : QString());
}

void TFFiltrosInmuebles::LMiZonaClick()
{
    const TEmpresa *e = EmpresaActual();
    // With no current company there is no zone to apply, so the click does nothing.
    if (!e) return;
    // Goes from country down to locality for the same reason as in Inicializar: each list depends
    // on the choice above it.
    Elegir(CBPais, e->idPais);
    Elegir(CBProvincia, e->idProvincia);
    Elegir(CBLocalidad, e->idLocalidad);
}

void TFFiltrosInmuebles::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // The typed values go into locals first. A refused number returns before any assignment to
    // Filtro, so the caller never finds it half updated.
    int dormitorios = -1;
    if (CHDormitorios->isChecked()) {
        bool ok = false;
        dormitorios = EDormitorios->text().trimmed().toInt(&ok);
        // Text such as \" 3 \" is trimmed and gives 3, while an empty box or \"dos\" fails to
        // convert. Negatives are refused too, as a typed -1 would be read as no filter.
        if (!ok || dormitorios < 0) {
            MensajeAdvertencia(QStringLiteral("Indique la cantidad de dormitorios con un número entero."));
            return;
        }
    }
    // Starting from the stored bounds lets the assignments below run unconditionally, whether or
    // not the range is ticked.
    Currency desde = Filtro.precioDesde, hasta = Filtro.precioHasta;
    if (CHRangoPrecios->isChecked()) {
        // Importe may raise EZupel, and both bounds are read in one try so that either one failing
        // gives the same warning and keeps the dialog open.
        try {
            desde = FEDesde->Importe();
            hasta = FEHasta->Importe();
        } catch (const EZupel &) {
            MensajeAdvertencia(QStringLiteral("Indique el rango de precios con dos importes válidos."));
            return;
        }
    }
    // From here on nothing can be refused; the remaining fields are copied straight from the
    // controls.
    Filtro.idTipoInmueble = Elegido(CBTipo);
    Filtro.idPais = Elegido(CBPais);
    Filtro.idProvincia = Elegido(CBProvincia);
    Filtro.idLocalidad = Elegido(CBLocalidad);
    Filtro.idBarrio = Elegido(CBBarrio);
    Filtro.idPropietario = Elegido(CBPropietario);
    Filtro.idOperacion = Elegido(CBOperacion);
    Filtro.idEstado = Elegido(CBEstado);
    Filtro.idMoneda = Elegido(CBMoneda);
    Filtro.soloWeb = CHSoloWeb->isChecked();
    Filtro.rangoDePrecios = CHRangoPrecios->isChecked();
    Filtro.archivados = CHArchivados->isChecked();
    Filtro.destacados = CHDestacados->isChecked();
    // Unticked, the range keeps the bounds it had.
    Filtro.precioDesde = desde;
    Filtro.precioHasta = hasta;
    Filtro.cantDormitorios = dormitorios;
    accept();
}
