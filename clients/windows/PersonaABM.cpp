/*
 * Edits one person in a tabbed dialog: general data, follow-ups and other data. Inicializar loads
 * the row into m_registro, opens the lists, binds the controls to their columns and, in 'D', makes
 * the dialog read-only. From then on the controls and the place handlers work on m_registro, while
 * follow-ups are added, changed and removed in the cache m_seguimientos, which the grid shows
 * through the sorting proxy m_orden. Nothing is written until AAceptarExecute saves both in one
 * transaction, so cancelling discards them together. The flag m_reabriendo keeps the place
 * handlers still while code changes the lists.
 */
#include "clients/windows/PersonaABM.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "db/DM.h"
#include "base/Error.h"
#include "db/FilasEnCache.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Mensajes.h"
#include "windows/AgregarUbicacion.h"
#include "windows/SendMail.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/PersonaABM.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include "clients/windows/SeguimientoDePersonaABM.h"
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = PersonaABM;

namespace {
// Newest follow-up first, whatever form the date came in (a loaded row or
// one just added).
class TOrdenPorFecha : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Rows with the same date are ordered by their position in the cache. The view sorts in
    // descending order, so of rows 0 and 3 with equal dates, row 3, added later, is shown first.
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override
    {
        // Both values are converted to QDate before comparing; compared as text, dates could sort
        // by their first digits instead of by time.
        const QDate fa = ComoFecha(a.data(Qt::EditRole)), fb = ComoFecha(b.data(Qt::EditRole));
        return fa != fb ? fa < fb : a.row() < b.row();
    }
};

QToolButton *BotonAgregar(QAction *accion, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setDefaultAction(accion);
    return b;
}
}

// The order matters: the records and m_orden must exist before CrearSeguimientos uses them, and
// the actions before the buttons that carry them. The objects made here have the dialog or its
// body as parent, so they are destroyed with it.
TFPersonaABM::TFPersonaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    m_registro = new TRegistro(this);
    m_registro->SetTabla(Reglas::Tabla);
    m_seguimientos = new TFilasEnCache(this);
    SeguimientoDePersonaABM::Configurar(*m_seguimientos);
    m_orden = new TOrdenPorFecha(this);
    m_orden->setSourceModel(m_seguimientos);

    ANuevoPais = new QAction(QStringLiteral("+"), this);
    ANuevaProvincia = new QAction(QStringLiteral("+"), this);
    ANuevaLocalidad = new QAction(QStringLiteral("+"), this);
    ANuevoSeguimiento = new QAction(QStringLiteral("Agregar"), this);
    AEliminarSeguimiento = new QAction(QStringLiteral("Eliminar"), this);
    AModificar = new QAction(QStringLiteral("Modificar"), this);
    AModificarPersona = new QAction(QStringLiteral("Modificar"), this);
    AEnviarMail = new QAction(QStringLiteral("Enviarle Mail"), this);
    Escritura::Marcar({ANuevoPais, ANuevaProvincia, ANuevaLocalidad, ANuevoSeguimiento, AEliminarSeguimiento, AModificar,
                       AModificarPersona});
    connect(ANuevoPais, &QAction::triggered, this, [this] { ANuevoPaisExecute(); });
    connect(ANuevaProvincia, &QAction::triggered, this, [this] { ANuevaProvinciaExecute(); });
    connect(ANuevaLocalidad, &QAction::triggered, this, [this] { ANuevaLocalidadExecute(); });
    connect(ANuevoSeguimiento, &QAction::triggered, this, [this] { ANuevoSeguimientoExecute(); });
    connect(AEliminarSeguimiento, &QAction::triggered, this, [this] { AEliminarSeguimientoExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    connect(AModificarPersona, &QAction::triggered, this, [this] { AModificarPersonaExecute(); });
    connect(AEnviarMail, &QAction::triggered, this, [this] { AEnviarMailExecute(); });
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("PER01")); });
    TBAyuda->setVisible(true);

    PCDatos = new QTabWidget(Cuerpo());
    PCDatos->addTab(CrearDatosGenerales(), QStringLiteral("Datos Generales"));
    PCDatos->addTab(CrearSeguimientos(), QStringLiteral("Seguimientos"));
    PCDatos->addTab(CrearOtrosDatos(), QStringLiteral("Otros datos"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addWidget(PCDatos);
    CrearBarras();

    // The company's setting decides whether countries and provinces can be added from here. The
    // button for a new locality does not depend on it.
    const bool altaZona = ParametrosEmpresa.permiteAltaZona;
    BNuevoPais->setVisible(altaZona);
    BNuevaProvincia->setVisible(altaZona);
    resize(560, 480);
}

TFPersonaABM::~TFPersonaABM() = default;

QWidget *TFPersonaABM::CrearDatosGenerales()
{
    auto *p = new QWidget(this);
    auto *f = new QFormLayout(p);
    // A required box refuses null; by default the box accepts it. The name is the one text box
    // here created as required.
    auto edit = [p](bool requerido = false) {
        auto *e = new TDBZupelEdit(p);
        e->SetPermiteNulo(!requerido);
        return e;
    };
    auto conBoton = [p](QWidget *control, QToolButton *boton) {
        auto *w = new QWidget(p);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(control, 1);
        h->addWidget(boton);
        return w;
    };
    DBENombre = edit(true);
    f->addRow(QStringLiteral("Nombre:"), DBENombre);
    DBLCPais = new TDBZupelLookupComboBox(p);
    DBLCPais->SetPermiteNulo(false);
    BNuevoPais = BotonAgregar(ANuevoPais, p);
    f->addRow(QStringLiteral("País:"), conBoton(DBLCPais, BNuevoPais));
    DBLCProvincia = new TDBZupelLookupComboBox(p);
    BNuevaProvincia = BotonAgregar(ANuevaProvincia, p);
    f->addRow(QStringLiteral("Provincia:"), conBoton(DBLCProvincia, BNuevaProvincia));
    DBLCLocalidad = new TDBZupelLookupComboBox(p);
    BNuevaLocalidad = BotonAgregar(ANuevaLocalidad, p);
    f->addRow(QStringLiteral("Localidad:"), conBoton(DBLCLocalidad, BNuevaLocalidad));
    // Each takes what its column holds once bound to the person's row.
    const struct { TDBZupelEdit **control; const char *titulo; } textos[] = {
        {&DBEDireccion, "Dirección:"}, {&DBETelefonos, "Teléfonos:"}, {&DBECelular, "Celular:"}, {&DBEEmail, "E-mail:"},
        {&DBECuit, "CUIT:"},           {&DBEDNI, "DNI:"},             {&DBECtaBanco, "Cta Banco:"}, {&DBECBU, "CBU:"}};
    // The table holds the addresses of the member pointers, so each pass creates a box and stores
    // it in its own member. A new text column needs an entry here and a SetCampo in Inicializar.
    for (const auto &t : textos) {
        *t.control = edit();
        f->addRow(QString::fromUtf8(t.titulo), *t.control);
    }
    DBLCCondIva = new TDBZupelLookupComboBox(p);
    DBLCCondIva->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Cond. I.V.A:"), DBLCCondIva);
    // The handlers read the new id from m_registro and not from the combo, so they rely on the
    // record being updated by the time ValorCambiado arrives.
    connect(DBLCPais, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { PaisElegido(); });
    connect(DBLCProvincia, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { ProvinciaElegida(); });
    return p;
}

QWidget *TFPersonaABM::CrearSeguimientos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("Aquí puede asentar su interacción con la persona."), p));
    DBGSeguimientos = NuevaVistaDeLectura(p, m_orden, {.numerosDeFila = false});
    // Column 0 has to be the date, since TOrdenPorFecha turns its values into dates. The proxy
    // keeps this order by itself when follow-ups are added or changed later.
    m_orden->sort(0, Qt::DescendingOrder);
    v->addWidget(DBGSeguimientos, 1);
    PBotonesSeguimiento = new QWidget(p);
    auto *h = new QHBoxLayout(PBotonesSeguimiento);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    for (QAction *a : {ANuevoSeguimiento, AEliminarSeguimiento, AModificar}) h->addWidget(BotonAgregar(a, PBotonesSeguimiento));
    v->addWidget(PBotonesSeguimiento);
    // The buttons are hidden in read-only mode, but a double click still opens the follow-up;
    // AModificarExecute then chooses the viewing mode.
    connect(DBGSeguimientos, &QAbstractItemView::doubleClicked, this, [this] { AModificarExecute(); });
    return p;
}

QWidget *TFPersonaABM::CrearOtrosDatos()
{
    auto *p = new QWidget(this);
    auto *f = new QFormLayout(p);
    DBLCProfesion1 = new TDBZupelLookupComboBox(p);
    DBLCProfesion2 = new TDBZupelLookupComboBox(p);
    f->addRow(QStringLiteral("Profesión 1:"), DBLCProfesion1);
    f->addRow(QStringLiteral("Profesión 2:"), DBLCProfesion2);
    DBMObs = new TDBZupelMemo(p);
    f->addRow(QStringLiteral("Observaciones:"), DBMObs);
    LCodInterno = new QLabel(p);
    f->addRow(QStringLiteral("Cod. Interno:"), LCodInterno);
    return p;
}

void TFPersonaABM::CrearBarras()
{
    auto barra = [this](QAction *a) {
        auto *t = new QToolBar(this);
        t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        t->addAction(a);
        return t;
    };
    TBCerrar = barra(ACerrar);
    TBModificar = barra(AModificarPersona);
    TBMail = barra(AEnviarMail);
    auto *fila = new QHBoxLayout;
    fila->addWidget(TBMail);
    fila->addStretch(1);
    fila->addWidget(TBModificar);
    fila->addWidget(TBCerrar);
    LayoutRaiz()->addLayout(fila);
    // Both bars belong to read-only mode and stay hidden until SoloLectura shows them in place of
    // the usual buttons.
    TBCerrar->hide();
    TBModificar->hide();
}

// Needs m_registro already loaded, because the provinces and localities opened are those of the
// row's country and province.
void TFPersonaABM::AbrirListas()
{
    // Filling the combos can look like a choice by the user. Without the flag, PaisElegido or
    // ProvinciaElegida could blank the province and locality just loaded.
    m_reabriendo = true;
    DM->AbrirPaises();
    DM->AbrirProvincias(m_registro->Valor(QStringLiteral("idPais")).toInt());
    DM->AbrirLocalidades(m_registro->Valor(QStringLiteral("idProvincia")).toInt());
    DBLCPais->SetLista(DM->qPaises(), 0, 1);
    DBLCProvincia->SetLista(DM->qProvincias(), 0, 1);
    DBLCLocalidad->SetLista(DM->qLocalidades(), 0, 1);
    LlenarCombo(DBLCCondIva, Catalogos::CondicionesIva());
    const TOpciones profesiones = Catalogos::Profesiones();
    // An extra entry for both profession combos, with the id -2, so that a profession already
    // chosen can be set back to unspecified.
    const TOpciones sinProfesion{{-2, QStringLiteral(" -NO ESPECIFICAR- ")}};
    LlenarCombo(DBLCProfesion1, profesiones, sinProfesion);
    LlenarCombo(DBLCProfesion2, profesiones, sinProfesion);
    m_reabriendo = false;
}

// The steps depend on each other: the row is loaded first, AbrirListas reads its country and
// province, and the controls are bound once their lists are filled.
void TFPersonaABM::Inicializar(QChar modo, int idPersona, const QString &rol)
{
    m_modo = modo;
    m_idPersona = idPersona;
    QVariantMap fila = modo == u'A' ? Reglas::FilaNueva() : Reglas::CargarFila(idPersona);
    const QSqlRecord campos = Reglas::Campos();
    if (modo == u'A') {
        // A new person starts as an insert, and the initial values of FilaNueva are then assigned
        // over the empty row. An existing one is opened for editing with the values it was loaded
        // with.
        m_registro->Insertar(campos);
        m_registro->AsignarValores(fila);
    } else {
        m_registro->Editar(campos, fila);
    }
    AbrirListas();
    DBENombre->SetCampo(m_registro, QStringLiteral("Nombre"));
    DBEDireccion->SetCampo(m_registro, QStringLiteral("Direccion"));
    DBETelefonos->SetCampo(m_registro, QStringLiteral("Telefonos"));
    DBECelular->SetCampo(m_registro, QStringLiteral("celular"));
    DBEEmail->SetCampo(m_registro, QStringLiteral("email"));
    DBECuit->SetCampo(m_registro, QStringLiteral("Cuit"));
    DBEDNI->SetCampo(m_registro, QStringLiteral("DNI"));
    DBECtaBanco->SetCampo(m_registro, QStringLiteral("ctaBancaria"));
    DBECBU->SetCampo(m_registro, QStringLiteral("cbu"));
    DBLCPais->SetCampo(m_registro, QStringLiteral("idPais"));
    DBLCProvincia->SetCampo(m_registro, QStringLiteral("idProvincia"));
    DBLCLocalidad->SetCampo(m_registro, QStringLiteral("idLocalidad"));
    DBLCCondIva->SetCampo(m_registro, QStringLiteral("idCondIva"));
    DBLCProfesion1->SetCampo(m_registro, QStringLiteral("idProfesion1"));
    DBLCProfesion2->SetCampo(m_registro, QStringLiteral("idprofesion2"));
    DBMObs->SetCampo(m_registro, QStringLiteral("Obs"));
    // A person not yet saved has no id, so 0 is shown. For the same reason no follow-ups are
    // loaded and the mail button is hidden in 'A'.
    LCodInterno->setText(QString::number(modo == u'A' ? 0 : idPersona));
    if (modo != u'A') SeguimientoDePersonaABM::Cargar(*m_seguimientos, idPersona);
    SetTitulo(Reglas::Titulo(modo, rol));
    TBMail->setVisible(modo != u'A');
    // Comes last, once the controls are bound and the bars set, so that read-only mode has the
    // final word on what can be used.
    if (modo == u'D') SoloLectura();
}

void TFPersonaABM::SoloLectura()
{
    // findChildren goes through the nested widgets, so boxes on every tab are covered, including
    // ones added later. The memo has a type of its own and is handled apart.
    for (auto *e : findChildren<TDBZupelEdit *>()) e->setReadOnly(true);
    for (auto *c : findChildren<TDBZupelLookupComboBox *>()) c->setEnabled(false);
    DBMObs->setReadOnly(true);
    for (QToolButton *b : {BNuevoPais, BNuevaProvincia, BNuevaLocalidad}) b->hide();
    PBotonesSeguimiento->hide();
    TBBotones->hide();
    TBCerrar->show();
    TBModificar->show();
}

// To be called after Inicializar, since in 'D' SoloLectura shows this button and would undo an
// earlier call.
void TFPersonaABM::MostrarBotonModificar(bool visible) { TBModificar->setVisible(visible); }

// Turns a row of the sorted view into a row of the cache. The two differ as soon as the order
// does: the newest follow-up is row 0 in the view but may be row 4 in the cache. A negative row,
// meaning no selection, comes back as -1.
int TFPersonaABM::FilaSeguimiento(int filaVista) const
{
    return filaVista < 0 ? -1 : m_orden->mapToSource(m_orden->index(filaVista, 0)).row();
}

// A new country makes the old province and locality meaningless, so both are set to null and their
// lists reopened. With no country, -1 is used as the parent id. The localities are opened with -1
// because no province is chosen yet.
void TFPersonaABM::PaisElegido()
{
    if (m_reabriendo) return;
    // Setting idProvincia to null below could run ProvinciaElegida in the middle of this change;
    // the flag makes it return at once.
    m_reabriendo = true;
    DM->AbrirProvincias(NVL(m_registro->Valor(QStringLiteral("idPais")), -1).toInt());
    DM->AbrirLocalidades(-1);
    m_registro->SetValor(QStringLiteral("idProvincia"), QVariant());
    m_registro->SetValor(QStringLiteral("idLocalidad"), QVariant());
    m_reabriendo = false;
}

void TFPersonaABM::ProvinciaElegida()
{
    if (m_reabriendo) return;
    m_reabriendo = true;
    DM->AbrirLocalidades(NVL(m_registro->Valor(QStringLiteral("idProvincia")), -1).toInt());
    m_registro->SetValor(QStringLiteral("idLocalidad"), QVariant());
    m_reabriendo = false;
}

void TFPersonaABM::ANuevoPaisExecute()
{
    bool ok = false;
    DM->AgregarPais(NVL(m_registro->Valor(QStringLiteral("idPais")), -1).toInt(), ok);
}

void TFPersonaABM::ANuevaProvinciaExecute()
{
    bool ok = false;
    int id = -1;
    AgregarProvincia(*DM, NVL(m_registro->Valor(QStringLiteral("idPais")), -1).toInt(), ok, id);
    // A cancelled or failed addition leaves the row and the lists as they were.
    if (!ok) return;
    // Does by hand what ProvinciaElegida would do for a chosen province: store the id, open its
    // localities and clear the old locality. The flag keeps the handlers from doing it again.
    m_reabriendo = true;
    m_registro->SetValor(QStringLiteral("idProvincia"), id);
    DM->AbrirLocalidades(id);
    m_registro->SetValor(QStringLiteral("idLocalidad"), QVariant());
    m_reabriendo = false;
}

void TFPersonaABM::ANuevaLocalidadExecute()
{
    // Asked before the input is opened, to avoid loading the same locality twice.
    if (!Confirmar(QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"))) return;
    bool ok = false;
    int id = -1;
    AgregarLocalidad(*DM, NVL(m_registro->Valor(QStringLiteral("idProvincia")), -1).toInt(), ok, id);
    // The locality is the last level, so there is no list below it to reopen and no flag is
    // needed.
    if (ok) m_registro->SetValor(QStringLiteral("idLocalidad"), id);
}

// Shared by adding, modifying and viewing. The row is the cache's, already converted by
// FilaSeguimiento, and -1 when adding. Returns true just when the cache was changed; cancelling,
// or any way of closing in 'D', gives false.
bool TFPersonaABM::EditarSeguimiento(QChar modo, int fila)
{
    TFSeguimientoDePersonaABM d(this);
    d.Inicializar(modo, ComoTexto(m_registro->Valor(QStringLiteral("Nombre"))), m_seguimientos->Fila(fila));
    if (d.exec() != QDialog::Accepted || modo == u'D') return false;
    const QVariantMap valores = SeguimientoDePersonaABM::Fila(modo, d.Fecha(), d.Detalle(), d.IdEstado());
    if (modo == u'A') m_seguimientos->Agregar(valores);
    else m_seguimientos->Modificar(fila, valores);
    return true;
}

void TFPersonaABM::ANuevoSeguimientoExecute() { EditarSeguimiento(u'A', -1); }

void TFPersonaABM::AModificarExecute()
{
    const int fila = FilaSeguimiento(DBGSeguimientos->currentIndex().row());
    if (m_seguimientos->Filas() == 0 || fila < 0) return;
    // The dialog's own mode decides: a person opened in 'D' shows its follow-ups in 'D' too.
    EditarSeguimiento(m_modo == u'D' ? u'D' : u'M', fila);
}

void TFPersonaABM::AEliminarSeguimientoExecute()
{
    const int fila = FilaSeguimiento(DBGSeguimientos->currentIndex().row());
    if (m_seguimientos->Filas() == 0 || fila < 0) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el seguimiento seleccionado ?"))) return;
    // Removes the row from the cache. The stored data changes when the person is accepted, so
    // cancelling the dialog keeps the follow-up.
    m_seguimientos->Eliminar(fila);
}

void TFPersonaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute(); // the focused editor's text reaches the row
    const QVariantMap fila = m_registro->Valores();
    // Checked on the row's values and not on the controls. If something required is missing the
    // dialog stays open with what was typed.
    if (!Reglas::Completa(fila)) {
        MensajeInformacion(Reglas::MensajeObligatorios);
        return;
    }
    int id = 0;
    // The person and the follow-ups are written in one transaction. If it fails the dialog stays
    // open with its data, and the user can try again.
    if (!GuardarEnTransaccion([&] { id = Reglas::Escribir(m_modo, fila, *m_seguimientos); })) return;
    // Called after the transaction has succeeded: confirming the cached changes earlier would
    // treat them as saved even if the writing then failed.
    m_seguimientos->Confirmado();
    m_idGuardado = id;
    accept();
}

// Closes without saving and with a result of its own, so the caller can tell the request to modify
// from a plain close.
void TFPersonaABM::AModificarPersonaExecute() { done(mrRetry); }

void TFPersonaABM::AEnviarMailExecute()
{
    // There may be no current company; the subject then ends without a name and the body is built
    // with an empty address. The person's name and mail come from m_registro, so changes not yet
    // saved are used too.
    const TEmpresa *empresa = EmpresaActual();
    TFSendMail d(this);
    d.SetTitulo(QStringLiteral("Nuevo mensaje"));
    d.Inicializar(ComoTexto(m_registro->Valor(QStringLiteral("email"))),
                  QStringLiteral("Nuevo mensaje de ") + (empresa ? empresa->Nombre : QString()),
                  Reglas::CuerpoMail(ComoTexto(m_registro->Valor(QStringLiteral("Nombre"))), empresa ? empresa->email : QString()));
    if (d.exec() == QDialog::Accepted) MensajeInformacion(QStringLiteral("Se envió correctamente el mail a la persona."));
}

void TFPersonaABM::FormActivate() { PCDatos->setCurrentIndex(m_solapaInicial); }

void TFPersonaABM::showEvent(QShowEvent *e)
{
    TFDialogoBaseMDI::showEvent(e);
    FormActivate();
    // The name gets the focus only when its tab is in front, which FormActivate has just decided.
    if (PCDatos->currentIndex() == 0) DBENombre->setFocus();
}

void TFPersonaABM::changeEvent(QEvent *e)
{
    TFDialogoBaseMDI::changeEvent(e);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow lets through just the first.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// The enum value is the position in the letters: 0 gives 'A', 1 gives 'M' and 2 gives 'D'. The
// order of TModoPersonaABM must match this string, and a new value needs its letter here, or the
// index would run past them.
void TFPersonaABM::Inicializar(TModoPersonaABM modo, int idPersona, const QString &rol)
{
    static constexpr char16_t letras[] = u"AMD";
    Inicializar(QChar(letras[int(modo)]), idPersona, rol);
}
