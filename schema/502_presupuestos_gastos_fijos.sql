-- Quotes (also simple collections the cash book may count) and the agency's
-- own recurring expenses, whose payments are cash exits naming them.

CREATE TABLE Presupuestos (
  idPresupuesto IDENTIDAD,
  fecha DATE,
  idPersona INTEGER NOT NULL REFERENCES Personas(idPersona),
  detalle TEXT,
  detalleImportes TEXT,
  total NUMERIC(19,4),
  incluirEnCaja SMALLINT DEFAULT 0,
  idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_Presupuestos_Empresa ON Presupuestos(idEmpresa, fecha);
CREATE INDEX IX_Presupuestos_Persona ON Presupuestos(idPersona);
AISLAR Presupuestos;
AISLAR Presupuestos REFERENCIAS idPersona EN Personas(idPersona), idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);

CREATE TABLE GastosFijosEmpresa (
  idGastoFijo IDENTIDAD,
  descripcion VARCHAR(100) NOT NULL,
  monto NUMERIC(19,4) NOT NULL,
  periodicidad INTEGER,
  diaVto INTEGER,
  idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora),
  cancelado SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_GastosFijosEmpresa_Empresa ON GastosFijosEmpresa(idEmpresa, descripcion);
AISLAR GastosFijosEmpresa;
AISLAR GastosFijosEmpresa REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
