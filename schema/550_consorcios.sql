-- Condominium register: the rest of a condominium's row (address, location,
-- due dates and their interest, the decimals its unit coefficients show,
-- the notes template of its settlements, audit); its own receipt counter
-- came with the collections' step. Existing rows take the defaults.
ALTER TABLE CO_Consorcios ADD COLUMN direccion VARCHAR(100);
ALTER TABLE CO_Consorcios ADD COLUMN idPais INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN idProvincia INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN idLocalidad INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN primerVto INTEGER DEFAULT 10;
ALTER TABLE CO_Consorcios ADD COLUMN interesVto NUMERIC(19,4) DEFAULT 3;
ALTER TABLE CO_Consorcios ADD COLUMN aplicaVto2 SMALLINT DEFAULT 0;
ALTER TABLE CO_Consorcios ADD COLUMN segundoVto INTEGER DEFAULT 15;
ALTER TABLE CO_Consorcios ADD COLUMN interesVto2 NUMERIC(19,4) DEFAULT 5;
ALTER TABLE CO_Consorcios ADD COLUMN decimalesCoef INTEGER DEFAULT 2;
ALTER TABLE CO_Consorcios ADD COLUMN plantillaNotas TEXT;
ALTER TABLE CO_Consorcios ADD COLUMN fechaAlta DATE;
ALTER TABLE CO_Consorcios ADD COLUMN fechaMod DATE;
ALTER TABLE CO_Consorcios ADD COLUMN idUsuario INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN estado VARCHAR(1);

-- Functional units: the share of each unit in percent, its code in an
-- outside system (a spreadsheet import fills it, a settlement import finds
-- the unit by it) and audit. The condominium column stays without a foreign
-- key (it cannot be added to an existing column on the embedded engine):
-- deleting a condominium removes its units explicitly.
ALTER TABLE CO_UnidadFuncional ADD COLUMN coeficiente NUMERIC(19,4);
ALTER TABLE CO_UnidadFuncional ADD COLUMN codExterno VARCHAR(50);
ALTER TABLE CO_UnidadFuncional ADD COLUMN fechaAlta DATE;
ALTER TABLE CO_UnidadFuncional ADD COLUMN fechaMod DATE;
ALTER TABLE CO_UnidadFuncional ADD COLUMN idUsuario INTEGER;
ALTER TABLE CO_UnidadFuncional ADD COLUMN idEmpresa INTEGER;
ALTER TABLE CO_UnidadFuncional ADD COLUMN estado VARCHAR(1);
-- The unit grids and the settlement read a condominium's units in order.
CREATE INDEX IF NOT EXISTS IX_CO_UnidadFuncional_Numero ON CO_UnidadFuncional(idConsorcio, numero);
CREATE INDEX IF NOT EXISTS IX_CO_UnidadFuncional_CodExterno ON CO_UnidadFuncional(idConsorcio, codExterno);
-- An import finds the owner it made before by the external code.
CREATE INDEX IF NOT EXISTS IX_Personas_CodExterno ON Personas(idEmpresa, codExterno);

-- The expenses of a condominium, amounts split in four classes. A
-- settlement marks the ones it took (idLiquidacion); the settlement table
-- comes later, so the column has no foreign key and deleting a settlement
-- clears it.
CREATE TABLE CO_Egresos (
  idEgreso IDENTIDAD,
  idConsorcio INTEGER NOT NULL REFERENCES CO_Consorcios(idConsorcio),
  fecha DATE,
  concepto VARCHAR(100) NOT NULL,
  montoComunes NUMERIC(19,4) DEFAULT 0,
  montoExtra NUMERIC(19,4) DEFAULT 0,
  montoFondo NUMERIC(19,4) DEFAULT 0,
  montoOtros NUMERIC(19,4) DEFAULT 0,
  excluido SMALLINT DEFAULT 0,
  idLiquidacion INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_Egresos_Consorcio ON CO_Egresos(idConsorcio, idLiquidacion, fecha);

-- Each agency reaches only its own rows on the shared server, and hangs
-- expenses only under its own condominiums.
AISLAR CO_Egresos;
AISLAR CO_Egresos REFERENCIAS idConsorcio EN CO_Consorcios(idConsorcio);
