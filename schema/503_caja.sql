-- The cash book reads every money table by company and date: one index per
-- source so each part of it is a range read, not a scan.
CREATE INDEX IF NOT EXISTS IX_PagosAlquilerEnc_Caja ON PagosAlquilerEnc(idEmpresa, pagado, fecha);
CREATE INDEX IF NOT EXISTS IX_PagosACuentaDePagoAlquiler_Caja ON PagosACuentaDePagoAlquiler(idEmpresa, fecha);
CREATE INDEX IF NOT EXISTS IX_AdelantosAlquiler_Caja ON AdelantosAlquiler(idEmpresa, fecha);
CREATE INDEX IF NOT EXISTS IX_AlquilerTemporalDet_Fecha ON AlquilerTemporalDet(fecha);
CREATE INDEX IF NOT EXISTS IX_GastosNuevoAlquiler_FechaPago ON GastosNuevoAlquiler(fechaPago);
CREATE INDEX IF NOT EXISTS IX_PagosAlquilerPropEnc_Caja ON PagosAlquilerPropEnc(idEmpresa, fecha);
CREATE INDEX IF NOT EXISTS IX_MovimientosCtaCte_Caja ON MovimientosCtaCte(idEmpresa, fecha);
