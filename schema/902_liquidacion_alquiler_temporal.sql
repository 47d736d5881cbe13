-- The owner settlement a temporary rental's payment was paid out in names a
-- row of the login's own agency, as the other loose references do.
AISLAR AlquilerTemporalDet REFERENCIAS SUELTAS idLiquidacion EN LiquidacionesPropietarios(idLiquidacion);
