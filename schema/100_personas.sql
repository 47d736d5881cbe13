-- Persons of each company, their follow-ups and the professions catalogue.
-- A person has no stored kind: owner, tenant, guarantor or buyer is worked
-- out from the tables that point to it.

-- Each agency numbers its own professions.
CREATE TABLE Profesiones (
  idProfesion INTEGER NOT NULL,
  descripcion VARCHAR(50) NOT NULL,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1),
  PRIMARY KEY (idEmpresa, idProfesion)
);
CREATE INDEX IX_Profesiones_Empresa ON Profesiones(idEmpresa, descripcion);

-- idProfesion1/idprofesion2 hold -2 for "not specified", so they carry no
-- foreign key. codExterno is the key of a person brought in by an import.
CREATE TABLE Personas (
  idPersona IDENTIDAD,
  Nombre VARCHAR(50) NOT NULL,
  idPais INTEGER NOT NULL REFERENCES Paises(idPais),
  idProvincia INTEGER,
  idLocalidad INTEGER,
  Direccion VARCHAR(100),
  Telefonos VARCHAR(100),
  celular VARCHAR(100),
  email VARCHAR(50),
  Cuit VARCHAR(13),
  DNI VARCHAR(50),
  idCondIva VARCHAR(2) NOT NULL REFERENCES CondicionesIva(idCondIva),
  ctaBancaria VARCHAR(50),
  cbu VARCHAR(50),
  idProfesion1 INTEGER,
  idprofesion2 INTEGER,
  Obs VARCHAR(250),
  enteFiscal SMALLINT,
  codExterno VARCHAR(50),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa),
  Estado VARCHAR(1)
);
CREATE INDEX IX_Personas_Nombre ON Personas(idEmpresa, Nombre);

CREATE TABLE SeguimientosDePersona (
  idSeguimientoPersona IDENTIDAD,
  idPersona INTEGER NOT NULL REFERENCES Personas(idPersona),
  fecha DATE,
  detalle VARCHAR(255),
  idEstado INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_SeguimientosDePersona_Persona ON SeguimientosDePersona(idPersona);
CREATE INDEX IX_SeguimientosDePersona_Fecha ON SeguimientosDePersona(idEmpresa, fecha);

-- Each agency reaches only its own rows on the shared server.
AISLAR Profesiones;
AISLAR Personas;
AISLAR SeguimientosDePersona;
