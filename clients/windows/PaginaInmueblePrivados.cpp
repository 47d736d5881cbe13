/*
 * Builds the private-data tab and moves its values between the widgets and the property row kept
 * by m_dm. The constructor makes the actions first and then the groups whose buttons and clickable
 * labels depend on them. Mostrar later fills in what is shown by code: internal code, persons and
 * deal dates. A chosen person goes straight into the row as an id, with the name copied to a
 * label, whereas the two dates stay in their boxes until LeerFechas copies them into the caller's
 * data. Clicks on the name labels arrive through eventFilter, which opens the person for editing.
 */
#include "clients/windows/PaginaInmueblePrivados.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/PersonaABM.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/FormBase.h"
#include "widgets/ZupelControles.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaInmueblePrivados::TPaginaInmueblePrivados(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    using P = TPaginaInmueblePrivados;
    // The actions have to exist before CrearPropietario and CrearDetallesPrivados run, because
    // Boton receives these pointers and the members have no initial value.
    ABuscarPropietario = NuevaAccion(this, QStringLiteral("Buscar "), &P::ABuscarPropietarioExecute);
    AAgregarPropietario = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarPropietarioExecute);
    AModificarPropietario = NuevaAccion(this, QStringLiteral("Modificar"), &P::AModificarPropietarioExecute);
    ABuscarDerivador = NuevaAccion(this, QStringLiteral("(F5)"), &P::ABuscarDerivadorExecute);
    ABuscarColega = NuevaAccion(this, QStringLiteral("(F6)"), &P::ABuscarColegaExecute);
    ABuscarDerivador->setShortcut(Qt::Key_F5);
    ABuscarColega->setShortcut(Qt::Key_F6);
    for (QAction *a : {ABuscarDerivador, ABuscarColega}) a->setShortcutContext(Qt::WindowShortcut);
    Escritura::Marcar({AAgregarPropietario, AModificarPropietario});
    auto *v = new QVBoxLayout(this);
    LCodInterno = new QLabel(this);
    v->addWidget(EnFila(this, {new QLabel(QStringLiteral("Cod. Interno:"), this), LCodInterno}));
    v->addWidget(CrearPropietario());
    auto *obs = new TDBZupelEdit(this);
    obs->setObjectName(QStringLiteral("ObsPrivadas"));
    v->addWidget(new QLabel(QStringLiteral("Observaciones privadas:"), this));
    v->addWidget(obs);
    v->addWidget(CrearDetallesPrivados());
    v->addStretch(1);
}

QWidget *TPaginaInmueblePrivados::CrearPropietario()
{
    auto *prop = new QGroupBox(QStringLiteral("Propietario:"), this);
    auto *pf = new QFormLayout(prop);
    BBuscarPropietario = Boton(ABuscarPropietario, prop);
    BAgregarPropietario = Boton(AAgregarPropietario, prop);
    BModificarPropietario = Boton(AModificarPropietario, prop);
    pf->addRow(EnFila(prop, {BBuscarPropietario, BAgregarPropietario, BModificarPropietario}));
    LNombrePropietario = FilaPersona(pf, QStringLiteral("Nombre:"), prop);
    LDireccionPropietario = FilaPersona(pf, QStringLiteral("Dirección:"), prop);
    LTelefonosPropietario = FilaPersona(pf, QStringLiteral("Teléfonos:"), prop);
    LCelularPropietario = FilaPersona(pf, QStringLiteral("Celular:"), prop);
    // A QLabel has no signal for a plain click, so the tab watches the events of these labels
    // itself; eventFilter treats a click on any of the four as a request to change the owner.
    for (QLabel *l : {LNombrePropietario, LDireccionPropietario, LTelefonosPropietario, LCelularPropietario}) l->installEventFilter(this);
    return prop;
}

QWidget *TPaginaInmueblePrivados::CrearDetallesPrivados()
{
    auto *det = new QGroupBox(QStringLiteral("Detalles privados:"), this);
    auto *df = new QFormLayout(det);
    auto *tomador = new TDBZupelLookupComboBox(det);
    tomador->setObjectName(QStringLiteral("idTomador"));
    df->addRow(QStringLiteral("Tomado por:"), tomador);
    df->addRow(QStringLiteral("Estado propiedad:"), ListaFija(QStringLiteral("tipoEstado"), det));
    // The column name serves both as object name and as caption: "nomenclatura" has its first
    // letter replaced by "N" and a colon added, giving "Nomenclatura:". Renaming the column here
    // therefore also changes what the user reads.
    for (const char *c : {"nomenclatura", "partida"}) {
        auto *e = new TDBZupelEdit(det);
        e->setObjectName(QLatin1String(c));
        df->addRow(QString::fromLatin1(c).replace(0, 1, QString::fromLatin1(c).left(1).toUpper()) + u':', e);
    }
    auto *negocio = ListaFija(QStringLiteral("tipoNegocio"), det);
    // MostrarVigencia reads the deal kind from the row and not from this list, so the new value
    // must already be in the row when the signal arrives.
    connect(negocio, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { DBMLTipoNegocioClick(); });
    df->addRow(QStringLiteral("Tipo Negocio:"), negocio);
    df->addRow(CrearVigencia(det));
    df->addRow(QStringLiteral("Tipo vendedor:"), ListaFija(QStringLiteral("tipoVendedor"), det));
    LDerivador = new QLabel(det);
    LColega = new QLabel(det);
    BBuscarDerivador = Boton(ABuscarDerivador, det);
    BBuscarColega = Boton(ABuscarColega, det);
    df->addRow(QStringLiteral("Derivado por:"), EnFila(det, {LDerivador, BBuscarDerivador}));
    df->addRow(QStringLiteral("Colega relacionado:"), EnFila(det, {LColega, BBuscarColega}));
    LDerivador->installEventFilter(this);
    LColega->installEventFilter(this);
    CBCartel = Casilla(QStringLiteral("cartel"), QStringLiteral("Tiene cartel publicado en la calle"), det);
    df->addRow(CBCartel);
    return det;
}

// Caption and both dates share one container, added to the form as a row without a separate label,
// so hiding PVigencia removes the whole line at once.
QWidget *TPaginaInmueblePrivados::CrearVigencia(QWidget *padre)
{
    PVigencia = new QWidget(padre);
    auto *vh = new QHBoxLayout(PVigencia);
    vh->setContentsMargins(0, 0, 0, 0);
    DTPFechaNegocio = new QDateEdit(PVigencia);
    DTPFechaVtoNegocio = new QDateEdit(PVigencia);
    vh->addWidget(new QLabel(QStringLiteral("Vigencia negocio:"), PVigencia));
    vh->addWidget(DTPFechaNegocio);
    vh->addWidget(DTPFechaVtoNegocio);
    return PVigencia;
}

void TPaginaInmueblePrivados::AbrirListas()
{
    DM->AbrirUsuarios(UsuarioActual.idEmpresa);
    // The list is looked up by the object name given in CrearDetallesPrivados. The two names must
    // stay equal, since findChild returns null on a mismatch and the result is used unchecked.
    findChild<TDBZupelLookupComboBox *>(QStringLiteral("idTomador"))->SetLista(DM->qUsuarios(), 0, 1);
}

void TPaginaInmueblePrivados::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    // This copy is taken before MostrarPropietario, which may write another owner to the row; only
    // the dates, the derivador and the colega are read from it, and that call doesn't touch them.
    const TDatosInmueble d = m_dm->Datos();
    const QDate hoy = QDate::currentDate();
    // A QDateEdit ignores an invalid date and would keep its earlier value, so a missing date is
    // shown as today. LeerFechas can't tell that substitute from a stored date and hands back
    // today as well.
    DTPFechaNegocio->setDate(d.fechaNegocio.isValid() ? d.fechaNegocio : hoy);
    DTPFechaVtoNegocio->setDate(d.fechaVtoNegocio.isValid() ? d.fechaVtoNegocio : hoy);
    // In mode 'A' the code and the names are left alone, and no owner is looked up, so the owner
    // picker can't open by itself on a new property.
    if (modo != u'A') {
        LCodInterno->setText(QString::number(m_dm->IdInmueble()));
        MostrarPropietario();
        LDerivador->setText(NombreDe(d.idDerivador));
        LColega->setText(NombreDe(d.idColega));
    }
    MostrarVigencia();
    // Hiding a button doesn't turn off its action: F5 and F6 would still work, so the search
    // actions are disabled too.
    if (Detalle()) {
        for (QToolButton *b : {BAgregarPropietario, BModificarPropietario, BBuscarDerivador, BBuscarColega}) b->hide();
        for (QAction *a : {ABuscarPropietario, ABuscarDerivador, ABuscarColega}) a->setEnabled(false);
    }
    // A limited change locks just the owner; the derivador and the colega can still be chosen and
    // edited.
    if (limitada) {
        ABuscarPropietario->setEnabled(false);
        BAgregarPropietario->hide();
        BModificarPropietario->hide();
    }
}

// Reads both boxes whether or not PVigencia is visible, and leaves the other fields of d as the
// caller set them.
void TPaginaInmueblePrivados::LeerFechas(TDatosInmueble &d) const
{
    d.fechaNegocio = DTPFechaNegocio->date();
    d.fechaVtoNegocio = DTPFechaVtoNegocio->date();
}

// Gives an empty text for a null, zero or negative id and for a person that isn't found, so the
// result can go to a label unchecked. The first test also makes the later *id valid, as a null
// counts as 0.
QString TPaginaInmueblePrivados::NombreDe(std::optional<int> id)
{
    if (id.value_or(0) <= 0) return {};
    const std::optional<TPersona> p = BuscarPersona(*id);
    return p ? p->Nombre : QString();
}

void TPaginaInmueblePrivados::MostrarVigencia()
{
    PVigencia->setVisible(InmuebleABM::MuestraVigencia(m_dm->Datos().tipoNegocio));
}

void TPaginaInmueblePrivados::DBMLTipoNegocioClick() { MostrarVigencia(); }

// -------------------------------------------------------------- persons ----

void TPaginaInmueblePrivados::MostrarPropietario()
{
    const std::optional<int> id = m_dm->Datos().idPropietario;
    // With no owner set, both the row and the labels stay as they are.
    if (!id) return;
    const std::optional<TPersona> p = BuscarPersona(*id, QStringLiteral("Buscar Propietario"));
    // The person that comes back may not be the one asked for, because the user can pick a
    // replacement, so the id is written again. If nobody is found or picked, the row gets 0 and
    // AModificarPropietarioExecute will then treat it as having no owner.
    m_dm->SetPropietario(p ? p->idPersona : 0);
    MostrarPersona({{LNombrePropietario, &TPersona::Nombre},
                    {LDireccionPropietario, &TPersona::Direccion},
                    {LTelefonosPropietario, &TPersona::Telefonos},
                    {LCelularPropietario, &TPersona::celular}},
                   p);
}

void TPaginaInmueblePrivados::ABuscarPropietarioExecute()
{
    // The check is repeated here because AAgregarPropietarioExecute calls this method directly,
    // where the disabled state of the action has no effect.
    if (Detalle() || m_limitada) return;
    const std::optional<TPersona> p = ElegirPersona(QStringLiteral("Buscar Propietario"));
    if (!p) return;
    m_dm->SetPropietario(p->idPersona);
    MostrarPropietario();
}

void TPaginaInmueblePrivados::AAgregarPropietarioExecute()
{
    // Answering no means the person may already be in the agenda, so the user is taken to the
    // search instead of the form for a new person.
    if (!TFFormBase::Confirmar(QStringLiteral("Se aseguró que la persona no esté ya cargada en su agenda?"))) {
        ABuscarPropietarioExecute();
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Propietario"));
    if (d.exec() != QDialog::Accepted) return;
    // The new id is stored first because MostrarPropietario takes the owner from the row, not from
    // the dialog.
    m_dm->SetPropietario(d.GetIdPersona());
    MostrarPropietario();
}

void TPaginaInmueblePrivados::AModificarPropietarioExecute()
{
    // Null and 0 both count as no owner; 0 is what MostrarPropietario leaves when a lost owner
    // wasn't replaced.
    const int id = m_dm->Datos().idPropietario.value_or(0);
    if (id <= 0) {
        TFFormBase::MensajeInformacion(QStringLiteral("No seleccionó ningún propietario."));
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'M', id, QStringLiteral("Propietario"));
    if (d.exec() == QDialog::Accepted) MostrarPropietario();
}

// The pointer to member says which id of the row to set, so one routine serves both searches: F5
// passes idDerivador with LDerivador, F6 passes idColega with LColega. Cancelling the picker
// changes neither row nor label.
void TPaginaInmueblePrivados::ElegirPersonaEn(std::optional<int> TDatosInmueble::*campo, QLabel *label, const QString &titulo)
{
    if (m_modo != u'A' && m_modo != u'M') return;
    const std::optional<TPersona> p = ElegirPersona(titulo);
    if (!p) return;
    m_dm->Asignar(campo, p->idPersona);
    label->setText(p->Nombre);
}

void TPaginaInmueblePrivados::ABuscarDerivadorExecute()
{
    ElegirPersonaEn(&TDatosInmueble::idDerivador, LDerivador, QStringLiteral("Buscar Persona"));
}

void TPaginaInmueblePrivados::ABuscarColegaExecute()
{
    ElegirPersonaEn(&TDatosInmueble::idColega, LColega, QStringLiteral("Buscar Colega"));
}

void TPaginaInmueblePrivados::EditarPersonaEnLabel(std::optional<int> TDatosInmueble::*campo, QLabel *label, const QString &rol)
{
    // The parentheses are needed: without them value_or would apply to the member pointer and not
    // to the field it selects.
    const int id = (m_dm->Datos().*campo).value_or(0);
    if (id <= 0) return;
    TFPersonaABM d(this);
    d.Inicializar(u'M', id, rol);
    if (d.exec() != QDialog::Accepted) return;
    // The id stays the same after an edit, so the row isn't written; the person is read again only
    // because the name may have changed.
    if (const std::optional<TPersona> p = BuscarPersona(id)) label->setText(p->Nombre);
}

void TPaginaInmueblePrivados::LDerivadorClick()
{
    EditarPersonaEnLabel(&TDatosInmueble::idDerivador, LDerivador, QStringLiteral("Derivador"));
}

void TPaginaInmueblePrivados::LColegaClick() { EditarPersonaEnLabel(&TDatosInmueble::idColega, LColega, QStringLiteral("Colega")); }

// Acts on the release of any mouse button over a watched label, except in detail mode. The dialog
// runs inside this call, and the event then goes on to the base class, so the label still handles
// it normally.
bool TPaginaInmueblePrivados::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && !Detalle()) {
        if (o == LDerivador) LDerivadorClick();
        else if (o == LColega) LColegaClick();
        else if (o == LNombrePropietario || o == LDireccionPropietario || o == LTelefonosPropietario || o == LCelularPropietario) {
            // The owner's labels remain clickable in a limited change, so the lock on the owner
            // has to be applied here as well as on the buttons.
            if (!m_limitada) AModificarPropietarioExecute();
        }
    }
    return TPaginaInmueble::eventFilter(o, e);
}
