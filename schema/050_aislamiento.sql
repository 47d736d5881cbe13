-- Each agency's login on the shared server reaches only its agency's rows.
-- RolesEmpresa says which agency a database login belongs to; the program
-- never reads it (the server does, behind the policies, and keeps each
-- login to its own row).
-- A new table with idEmpresa gets its AISLAR line in the step that creates it.

CREATE TABLE RolesEmpresa (
  rol VARCHAR(63) PRIMARY KEY,
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa)
);

AISLAR Empresa;
AISLAR Parametros;
AISLAR Usuarios;
AISLAR LoginInfo;
AISLAR Barrios;
AISLAR EntidadesRecaudadoras;
AISLAR ControlAccesosEmpresa;
AISLAR TiposDeInmuebles;
