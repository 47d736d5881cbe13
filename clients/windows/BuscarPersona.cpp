/*
 * Lets the user pick a person, with the list narrowed by a role code. The role selects the query
 * text and the current user's company is a parameter of it, set again on each open. A row accepted
 * in the window and a lookup by id both fill m_persona, so the caller reads the result the same
 * way in either case.
 */
#include "clients/windows/BuscarPersona.h"
#include "widgets/Escritura.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/BuscarPersona.h"
#include "clients/rules/RolesPersona.h"
#include "clients/windows/PersonaABM.h"
#include <QGridLayout>
#include <QToolButton>

TFBuscarPersona::TFBuscarPersona(QWidget *parent) : TFFormBaseBuscar(parent)
{
    // Starts with the code for all people, so a caller that sets no role gets the full list.
    m_tipoPersona = Sesion::TiposPersona.Todas;
    SetTitulo(QStringLiteral("Buscar Persona"));
    LSinRegistros->setText(QStringLiteral("No se encontraron personas"));
    AAgregarPersona = new QAction(QStringLiteral("Agregar Persona"), this);
    Escritura::Marcar(AAgregarPersona);
    connect(AAgregarPersona, &QAction::triggered, this, [this] { AAgregarPersonaExecute(); });
    BAgregarPersona = new QToolButton(Cuerpo());
    BAgregarPersona->setDefaultAction(AAgregarPersona);
    BAgregarPersona->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto *g = qobject_cast<QGridLayout *>(Cuerpo()->layout())) g->addWidget(BAgregarPersona, 3, 1, Qt::AlignRight);
}

// Before the window is configured this just stores the code, which AConfigurarBusquedaExecute uses
// later. Afterwards the query text is replaced and the list opened again.
void TFBuscarPersona::SetTipoPersona(const QString &codigo)
{
    m_tipoPersona = codigo;
    if (!SQLOriginal.isEmpty()) { // already open: the list follows the role
        qDatos->Plantilla().SetSQL(BuscarPersona::SQLBuscador(m_tipoPersona));
        AbrirTabla();
    }
}

void TFBuscarPersona::OcultarAgregarPersona() { BAgregarPersona->hide(); }

void TFBuscarPersona::AConfigurarBusquedaExecute()
{
    qDatos->Plantilla().SetSQL(BuscarPersona::SQLBuscador(m_tipoPersona));
    qDatos->SetColumnas({{QStringLiteral("idPersona"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                         {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 220},
                         {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 180},
                         {QStringLiteral("Telefonos"), QStringLiteral("Teléfonos"), 140},
                         {QStringLiteral("email"), QStringLiteral("E-mail"), 160}});
    // Search fields carry the table alias P because they go into the query's conditions, while the
    // grid columns above use the names of the result.
    AgregarCampoBusqueda(QStringLiteral("P.nombre"), QStringLiteral("Nombre"));
    AgregarCampoBusqueda(QStringLiteral("P.direccion"), QStringLiteral("Direccion"));
    AgregarCampoBusqueda(QStringLiteral("P.telefonos"), QStringLiteral("Teléfonos"));
    AgregarCampoBusqueda(QStringLiteral("P.email"), QStringLiteral("E-mail"));
    SetCampoBusqueda(QStringLiteral("P.nombre"));
}

void TFBuscarPersona::AbrirTabla()
{
    // Set here rather than once at configuration, because SetTipoPersona can replace the query
    // text between two opens.
    qDatos->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    TFFormBaseBuscar::AbrirTabla();
}

void TFBuscarPersona::AAceptarExecute()
{
    if (qDatos->EstaVacia() || DBSG->FilaActual() < 0) return;
    qDatos->LeerHasta(DBSG->FilaActual());
    QSqlRecord fila = qDatos->Registro();
    const QVariantMap valores = FilaElegida();
    // Keeps the field layout of the query's record but takes each value by name from the chosen
    // row; a name missing there becomes null.
    for (int i = 0; i < fila.count(); ++i) fila.setValue(i, valores.value(fila.fieldName(i)));
    m_persona.CargarDesdeQuery(fila);
    accept();
}

void TFBuscarPersona::AAgregarPersonaExecute()
{
    if (!Confirmar(QStringLiteral("¿ Se aseguró que la persona no exista en la lista ?"))) return;
    TFPersonaABM d(this);
    // Mode 'A' goes with -1 because a new person has no id yet.
    d.Inicializar(u'A', -1, QStringLiteral("Persona"));
    if (d.exec() != QDialog::Accepted) return;
    // The saved name becomes the search text, so the reopened list is narrowed to the new person.
    // The user still has to select the row.
    MEpatron->setText(d.Persona()->Valor(QStringLiteral("Nombre")).toString());
    AbrirTabla();
}

// Looks up without showing the window, using the role code passed in and not the one stored by
// SetTipoPersona. The result says whether m_persona can be used.
bool TFBuscarPersona::BuscarPorId(int idPersona, const QString &codigo)
{
    return RolesPersona::BuscarPorId(idPersona, codigo, m_persona);
}
