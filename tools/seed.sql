-- The suite's database as Kelvane uses it, with German demo data, in the SQL that SQLite
-- and PostgreSQL share. tools/make-demo.sh builds demo/hotel.db from this file and
-- tools/load-pg.sh loads it into a PostgreSQL database, where the one key the database
-- numbers itself (Steuer.LfdNr, AUTOINCREMENT) is declared in PostgreSQL's words; the
-- tests load it too.
--
-- Kelvane reads and writes only these columns:
--   Artikel.A_ArtikelNr, A_ArtikelName, A_Steuer
--   Steuer.LfdNr, Steuersatz, MWStSatz          (indexes "PRIMARY", "MWSTKZ")
--   konto.ArtikelNr, AnreiseFinger, Steuern      (index "FINGERKEY")
--   Legende.L_Wann, l_biswann
--   stkliste.Artikel, steuer; quickartikel.Artikel, steuerkz; z_resarr.Artikel, steuer
--   Mandant.HotelVerzeichnis
-- The other columns are there as the suite has them, for a plausible demo.
--
-- Text is stored without trailing blanks. Tax codes are the Steuersatz values of Steuer;
-- konto.Steuern holds the code as decimal text. Dates of stays (Legende) are Julian day
-- numbers: 2455197.5 is 1 January 2010, 00:00.
--
-- The article list is
--   select * from Artikel where Upper(A_ArtikelName) LIKE '%ÜBERNACHTUNG%'
-- and needs an upper() that knows umlauts, which the program registers on its
-- connections. SQLite's own upper() is ASCII-only, so the sqlite3 command line leaves
-- out "übernachtung Suite" and "halbpension mit übernachtung".

BEGIN;

CREATE TABLE Steuer (
  LfdNr       INTEGER PRIMARY KEY AUTOINCREMENT,
  Steuersatz  INTEGER NOT NULL,
  MWStSatz    DOUBLE PRECISION NOT NULL,
  Bezeichnung VARCHAR(30)
);
CREATE UNIQUE INDEX "PRIMARY" ON Steuer (LfdNr, Steuersatz);
CREATE INDEX MWSTKZ ON Steuer (Steuersatz);

CREATE TABLE Artikel (
  A_ArtikelNr   VARCHAR(10) NOT NULL,
  A_ArtikelName VARCHAR(40),
  A_Steuer      INTEGER,
  A_Preis       DOUBLE PRECISION,
  A_Warengruppe VARCHAR(20),
  A_Einheit     VARCHAR(10)
);
CREATE INDEX ARTIKELNR ON Artikel (A_ArtikelNr);

CREATE TABLE Legende (
  L_Wann     VARCHAR(13) NOT NULL,
  L_Name     VARCHAR(40),
  L_Zimmer   VARCHAR(6),
  L_Personen INTEGER,
  l_vonwann  DOUBLE PRECISION,
  l_biswann  DOUBLE PRECISION
);
CREATE INDEX L_WANN ON Legende (L_Wann);

CREATE TABLE konto (
  AnreiseFinger VARCHAR(13) NOT NULL,
  Buchungsdatum DOUBLE PRECISION,
  ArtikelNr     VARCHAR(10),
  Buchungstext  VARCHAR(40),
  Menge         DOUBLE PRECISION,
  Einzelpreis   DOUBLE PRECISION,
  Steuern       VARCHAR(3)
);
CREATE INDEX FINGERKEY ON konto (AnreiseFinger);
CREATE INDEX KONTO_ARTIKELNR ON konto (ArtikelNr);

CREATE TABLE stkliste (
  StkNr   VARCHAR(10) NOT NULL,
  Pos     INTEGER,
  Artikel VARCHAR(10),
  Menge   DOUBLE PRECISION,
  Preis   DOUBLE PRECISION,
  steuer  INTEGER
);
CREATE INDEX STKLISTE_ARTIKEL ON stkliste (Artikel);

CREATE TABLE quickartikel (
  Taste       INTEGER,
  Artikel     VARCHAR(10),
  Bezeichnung VARCHAR(20),
  Preis       DOUBLE PRECISION,
  steuerkz    INTEGER
);
CREATE INDEX QUICKARTIKEL_ARTIKEL ON quickartikel (Artikel);

CREATE TABLE z_resarr (
  ArrNr       VARCHAR(10) NOT NULL,
  Bezeichnung VARCHAR(40),
  Artikel     VARCHAR(10),
  Menge       DOUBLE PRECISION,
  Preis       DOUBLE PRECISION,
  steuer      INTEGER,
  GueltigAb   DOUBLE PRECISION,
  GueltigBis  DOUBLE PRECISION
);
CREATE INDEX Z_RESARR_ARTIKEL ON z_resarr (Artikel);

CREATE TABLE Mandant (
  MandantNr        INTEGER,
  Name             VARCHAR(40),
  Strasse          VARCHAR(40),
  PLZ              VARCHAR(5),
  Ort              VARCHAR(30),
  HotelVerzeichnis VARCHAR(40)
);

-- Tax codes: 1 = 19 %, 2 = 7 %, 3 = free of tax.
INSERT INTO Steuer (Steuersatz, MWStSatz, Bezeichnung) VALUES
  (1, 19.0, 'MwSt. voll'),
  (2, 7.0, 'MwSt. ermäßigt'),
  (3, 0.0, 'steuerfrei');

-- Accommodation in the spellings found in real data, all still on 19 %; "Uebernachtung"
-- and breakfast do not count as accommodation.
INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer, A_Preis, A_Warengruppe, A_Einheit) VALUES
  ('100', 'Übernachtung EZ', 1, 69.0, 'Logis', 'Nacht'),
  ('101', 'ÜBERNACHTUNG DZ', 1, 98.0, 'Logis', 'Nacht'),
  ('102', 'Übernachtung DZ zur Einzelnutzung', 1, 84.0, 'Logis', 'Nacht'),
  ('103', 'übernachtung Suite', 1, 159.0, 'Logis', 'Nacht'),
  ('110', 'Halbpension mit Übernachtung', 1, 89.0, 'Logis', 'Person'),
  ('111', 'halbpension mit übernachtung', 1, 89.0, 'Logis', 'Person'),
  ('112', 'Vollpension mit Übernachtung', 1, 105.0, 'Logis', 'Person'),
  ('120', 'Zustellbett zur Übernachtung', 1, 25.0, 'Logis', 'Nacht'),
  ('199', 'Uebernachtung (alt)', 1, 59.0, 'Logis', 'Nacht'),
  ('200', 'Frühstück', 1, 12.5, 'Küche', 'Person'),
  ('201', 'Frühstücksbuffet Kinder', 1, 7.5, 'Küche', 'Person'),
  ('210', 'Halbpension Abendessen', 1, 22.0, 'Küche', 'Person'),
  ('300', 'Minibar', 1, 0.0, 'Getränke', 'Stück'),
  ('301', 'Mineralwasser 0,5 l', 1, 3.2, 'Getränke', 'Flasche'),
  ('400', 'Parkplatz', 1, 8.0, 'Sonstiges', 'Tag'),
  ('401', 'Telefon', 1, 0.0, 'Sonstiges', 'Einheit'),
  ('500', 'Silvestergala', 1, 79.0, 'Veranstaltung', 'Person'),
  ('600', 'Stadtführer (Buch)', 2, 14.9, 'Shop', 'Stück'),
  ('700', 'Kurtaxe', 3, 2.5, 'Sonstiges', 'Person');

-- Stays: the key is the arrival date and a running number, 13 characters.
INSERT INTO Legende (L_Wann, L_Name, L_Zimmer, L_Personen, l_vonwann, l_biswann) VALUES
  ('2009122000001', 'Familie Bergmann', '104', 3, 2455185.5 /* 20.12.2009 */, 2455192.5 /* 27.12.2009 */),
  ('2009122700002', 'Herr Dr. Weiß', '201', 1, 2455192.5 /* 27.12.2009 */, 2455196.5 /* 31.12.2009 */),
  ('2009123000003', 'Frau Köhler', '112', 2, 2455195.5 /* 30.12.2009 */, 2455197.5 /* 01.01.2010 */),
  ('2009123000004', 'Herr Schäfer', '305', 2, 2455195.5 /* 30.12.2009 */, 2455199.5 /* 03.01.2010 */),
  ('2009123100005', 'Reisegruppe Müller', '210', 4, 2455196.5 /* 31.12.2009 */, 2455202.5 /* 06.01.2010 */),
  ('2010010400006', 'Frau Öztürk', '107', 1, 2455200.5 /* 04.01.2010 */, 2455204.5 /* 08.01.2010 */);

-- Booking lines of those stays; the ones whose stay ends on 1 January 2010 or later
-- get the new code.
INSERT INTO konto (AnreiseFinger, Buchungsdatum, ArtikelNr, Buchungstext, Menge, Einzelpreis, Steuern) VALUES
  ('2009122000001', 2455185.5 /* 20.12.2009 */, '101', 'ÜBERNACHTUNG DZ', 7, 98.0, '1'),
  ('2009122000001', 2455185.5 /* 20.12.2009 */, '120', 'Zustellbett zur Übernachtung', 7, 25.0, '1'),
  ('2009122000001', 2455186.5 /* 21.12.2009 */, '200', 'Frühstück', 21, 12.5, '1'),
  ('2009122700002', 2455192.5 /* 27.12.2009 */, '100', 'Übernachtung EZ', 4, 69.0, '1'),
  ('2009122700002', 2455193.5 /* 28.12.2009 */, '300', 'Minibar', 1, 11.4, '1'),
  ('2009123000003', 2455195.5 /* 30.12.2009 */, '110', 'Halbpension mit Übernachtung', 4, 89.0, '1'),
  ('2009123000003', 2455196.5 /* 31.12.2009 */, '500', 'Silvestergala', 2, 79.0, '1'),
  ('2009123000004', 2455195.5 /* 30.12.2009 */, '103', 'übernachtung Suite', 4, 159.0, '1'),
  ('2009123000004', 2455196.5 /* 31.12.2009 */, '200', 'Frühstück', 8, 12.5, '1'),
  ('2009123000004', 2455196.5 /* 31.12.2009 */, '400', 'Parkplatz', 4, 8.0, '1'),
  ('2009123100005', 2455196.5 /* 31.12.2009 */, '101', 'ÜBERNACHTUNG DZ', 12, 98.0, '1'),
  ('2009123100005', 2455196.5 /* 31.12.2009 */, '111', 'halbpension mit übernachtung', 24, 89.0, '1'),
  ('2009123100005', 2455196.5 /* 31.12.2009 */, '700', 'Kurtaxe', 24, 2.5, '3'),
  ('2010010400006', 2455200.5 /* 04.01.2010 */, '102', 'Übernachtung DZ zur Einzelnutzung', 4, 84.0, '1'),
  ('2010010400006', 2455200.5 /* 04.01.2010 */, '199', 'Uebernachtung (alt)', 1, 59.0, '1'),
  ('2010010400006', 2455201.5 /* 05.01.2010 */, '600', 'Stadtführer (Buch)', 1, 14.9, '2');

-- Item lists: packages and what they consist of.
INSERT INTO stkliste (StkNr, Pos, Artikel, Menge, Preis, steuer) VALUES
  ('900', 1, '101', 2, 98.0, 1),
  ('900', 2, '200', 4, 12.5, 1),
  ('900', 3, '500', 2, 79.0, 1),
  ('901', 1, '100', 3, 69.0, 1),
  ('901', 2, '210', 3, 22.0, 1),
  ('902', 1, '112', 7, 105.0, 1),
  ('902', 2, '400', 7, 8.0, 1);

-- Quick-entry keys of the front desk.
INSERT INTO quickartikel (Taste, Artikel, Bezeichnung, Preis, steuerkz) VALUES
  (1, '100', 'ÜN EZ', 69.0, 1),
  (2, '101', 'ÜN DZ', 98.0, 1),
  (3, '200', 'Frühstück', 12.5, 1),
  (4, '300', 'Minibar', 0.0, 1),
  (5, '400', 'Parken', 8.0, 1);

-- Reservation arrangements.
INSERT INTO z_resarr (ArrNr, Bezeichnung, Artikel, Menge, Preis, steuer, GueltigAb, GueltigBis) VALUES
  ('A1', 'Silvester-Arrangement', '101', 2, 98.0, 1, 2455194.5 /* 29.12.2009 */, 2455198.5 /* 02.01.2010 */),
  ('A1', 'Silvester-Arrangement', '500', 1, 79.0, 1, 2455194.5 /* 29.12.2009 */, 2455198.5 /* 02.01.2010 */),
  ('A2', 'Wellness-Wochenende', '110', 2, 89.0, 1, 2455197.5 /* 01.01.2010 */, 2455561.5 /* 31.12.2010 */),
  ('A3', 'Geschäftsreise', '100', 1, 69.0, 1, 2455197.5 /* 01.01.2010 */, 2455561.5 /* 31.12.2010 */),
  ('A3', 'Geschäftsreise', '400', 1, 8.0, 1, 2455197.5 /* 01.01.2010 */, 2455561.5 /* 31.12.2010 */);

-- The client; tools/make-demo.sh points HotelVerzeichnis at the demo's hotel folder.
INSERT INTO Mandant (MandantNr, Name, Strasse, PLZ, Ort, HotelVerzeichnis) VALUES
  (1, 'Hotel Zur Alten Post', 'Marktplatz 3', '83471', 'Berchtesgaden', '');

COMMIT;
