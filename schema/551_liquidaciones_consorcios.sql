-- Condominium settlements: the month's expenses split among the units by
-- their coefficients, one line per unit, the expenses each settlement took,
-- the charge it leaves on every unit's account and the payments of those
-- charges. Each settlement keeps the due dates and rates it was made with, so
-- a later change of the condominium does not change what an owner owes.
CREATE TABLE CO_Liquidaciones (
  idLiquidacion IDENTIDAD,
  idConsorcio INTEGER NOT NULL REFERENCES CO_Consorcios(idConsorcio),
  mes INTEGER,
  anio INTEGER,
  fecha DATE,
  fecInicioGastos DATE,
  fecFinGastos DATE,
  primerVto DATE,
  segundoVto DATE,
  interesVto NUMERIC(19,4),
  interesVto2 NUMERIC(19,4),
  aplicaVto2 SMALLINT,
  saldoAnterior NUMERIC(19,4),
  notas TEXT,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_Liquidaciones_Consorcio ON CO_Liquidaciones(idConsorcio, idLiquidacion);
CREATE INDEX IX_CO_Liquidaciones_Mes ON CO_Liquidaciones(idConsorcio, anio, mes);
CREATE INDEX IX_CO_Liquidaciones_Empresa ON CO_Liquidaciones(idEmpresa, anio, mes, fecha);

-- One line per unit: what the unit pays of each class, its carried debt and
-- interest, and the total; the unit's number, location, owner and coefficient
-- as they were when the settlement was made.
CREATE TABLE CO_DetalleLiquidacion (
  idDetalleLiquidacion IDENTIDAD,
  idLiquidacion INTEGER NOT NULL REFERENCES CO_Liquidaciones(idLiquidacion),
  idUnidadFuncional INTEGER NOT NULL REFERENCES CO_UnidadFuncional(idUnidadFuncional),
  numero INTEGER,
  ubicacion VARCHAR(50),
  idPropietario INTEGER REFERENCES Personas(idPersona),
  coeficiente NUMERIC(19,4),
  montoComunes NUMERIC(19,4),
  montoExtra NUMERIC(19,4),
  montoFondo NUMERIC(19,4),
  montoOtros NUMERIC(19,4),
  montoDeuda NUMERIC(19,4),
  montoMora NUMERIC(19,4),
  total NUMERIC(19,4),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_DetalleLiquidacion_Numero ON CO_DetalleLiquidacion(idLiquidacion, numero);

-- The expenses a settlement took (the excluded ones too).
CREATE TABLE CO_EgresosLiquidacion (
  idEgresoLiquidacion IDENTIDAD,
  idLiquidacion INTEGER REFERENCES CO_Liquidaciones(idLiquidacion),
  idEgreso INTEGER REFERENCES CO_Egresos(idEgreso),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_EgresosLiquidacion_Liquidacion ON CO_EgresosLiquidacion(idLiquidacion);
CREATE INDEX IX_CO_EgresosLiquidacion_Egreso ON CO_EgresosLiquidacion(idEgreso);

-- The charges of a unit's account (negative: the unit owes), with the due
-- dates and monthly rates that make their interest.
CREATE TABLE CO_Movimientos (
  idMovimiento IDENTIDAD,
  idUnidadFuncional INTEGER NOT NULL REFERENCES CO_UnidadFuncional(idUnidadFuncional),
  idLiquidacion INTEGER REFERENCES CO_Liquidaciones(idLiquidacion),
  fecha DATE,
  concepto VARCHAR(100),
  monto NUMERIC(19,4),
  montoSinMora NUMERIC(19,4),
  primerVto DATE,
  segundoVto DATE,
  interes NUMERIC(19,4),
  interesVto2 NUMERIC(19,4),
  aplicaVto2 SMALLINT,
  saldado SMALLINT DEFAULT 0,
  noCapitalizarInteresesCO SMALLINT,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_Movimientos_Unidad ON CO_Movimientos(idUnidadFuncional, idMovimiento);
CREATE INDEX IX_CO_Movimientos_Fecha ON CO_Movimientos(idUnidadFuncional, fecha);
CREATE INDEX IX_CO_Movimientos_Liquidacion ON CO_Movimientos(idLiquidacion);

-- The payments of a charge, total or partial; a partial one keeps the
-- balance it left, the base of the charge's later interest.
CREATE TABLE CO_PagosMovimiento (
  idPagoMovimiento IDENTIDAD,
  idMovimiento INTEGER NOT NULL REFERENCES CO_Movimientos(idMovimiento),
  fecha DATE,
  monto NUMERIC(19,4),
  intereses NUMERIC(19,4),
  total NUMERIC(19,4),
  baseCalInteres NUMERIC(19,4),
  nroRecibo VARCHAR(13),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_CO_PagosMovimiento_Movimiento ON CO_PagosMovimiento(idMovimiento, idPagoMovimiento);
CREATE INDEX IX_CO_PagosMovimiento_Fecha ON CO_PagosMovimiento(idEmpresa, fecha);

-- The settlement's debits on the owners' current accounts, found when it is
-- shown or deleted, and the credits tied to a condominium read by period.
CREATE INDEX IF NOT EXISTS IX_MovimientosCtaCte_LiquidacionCO ON MovimientosCtaCte(idLiquidacionCO);
CREATE INDEX IF NOT EXISTS IX_MovimientosCtaCte_ConsorcioFecha ON MovimientosCtaCte(idEmpresa, idConsorcio, tipo, fecha);

-- Each agency reaches only its own rows on the shared server, and hangs them
-- only under its own condominiums, units, settlements and charges.
AISLAR CO_Liquidaciones;
AISLAR CO_DetalleLiquidacion;
AISLAR CO_EgresosLiquidacion;
AISLAR CO_Movimientos;
AISLAR CO_PagosMovimiento;
AISLAR CO_Liquidaciones REFERENCIAS idConsorcio EN CO_Consorcios(idConsorcio);
AISLAR CO_DetalleLiquidacion REFERENCIAS idLiquidacion EN CO_Liquidaciones(idLiquidacion), idUnidadFuncional EN CO_UnidadFuncional(idUnidadFuncional), idPropietario EN Personas(idPersona);
AISLAR CO_EgresosLiquidacion REFERENCIAS idLiquidacion EN CO_Liquidaciones(idLiquidacion), idEgreso EN CO_Egresos(idEgreso);
AISLAR CO_Movimientos REFERENCIAS idLiquidacion EN CO_Liquidaciones(idLiquidacion), idUnidadFuncional EN CO_UnidadFuncional(idUnidadFuncional);
AISLAR CO_PagosMovimiento REFERENCIAS idMovimiento EN CO_Movimientos(idMovimiento);
