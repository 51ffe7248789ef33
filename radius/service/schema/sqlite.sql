-- The console's RADIUS tables. Plain SQL that SQLite and PostgreSQL both take
-- (postgresql.sql runs this file); names are unquoted, so PostgreSQL keeps
-- them in lower case and the server's statements, written the same way,
-- match them.
-- An SQLite file database with it, owner-only as it holds passwords (the
-- server switches the file to write-ahead logging when it opens it):
--   (umask 077 && sqlite3 RadiusDB.sqlite < sqlite.sql)

BEGIN;

-- The server's settings: one row, ProfileName 'OXRadius'.
CREATE TABLE RadiusConfig (
  ProfileName VARCHAR(50) NOT NULL PRIMARY KEY,
  PortNumber  VARCHAR(9),   -- UDP port as decimal text
  NASSecurity VARCHAR(127)  -- shared secret of the switches
);

-- The users; EmployeeID is the RADIUS User-Name.
CREATE TABLE CardReader_User (
  EmployeeID       VARCHAR(127) NOT NULL PRIMARY KEY,
  Password         VARCHAR(127),
  TunnelType       INTEGER,
  TunnelMediumType INTEGER,
  TunnelPrivateID  VARCHAR(127),
  UserLevel        INTEGER,  -- 65535: not sent
  IngressBandWidth INTEGER,  -- 65535: not sent
  EgressBandWidth  INTEGER,  -- 65535: not sent
  Priority8021     INTEGER,  -- 65535: not sent
  VLANname         VARCHAR(31),   -- '65535': not sent
  VLANid           VARCHAR(31),   -- '65535': not sent
  ACLprofile       VARCHAR(127),  -- '65535': not sent
  ACLrule          VARCHAR(127)   -- '65535': not sent
);

-- Whether a user may authenticate (AuthFlag -1: refused) and when the user
-- last did (local time, 'YYYY-MM-DD HH:MM:SS').
CREATE TABLE UserCardAuth (
  EmployeeID   VARCHAR(127) NOT NULL,
  AuthFlag     INTEGER,
  LastAuthDate VARCHAR(19)
);
CREATE INDEX UserCardAuth_EmployeeID ON UserCardAuth (EmployeeID);

-- One row per logged decision.
CREATE TABLE AuthLog (
  EmployeeID    VARCHAR(127),
  CardID        VARCHAR(8),
  StatusFlag    INTEGER,
  Content       VARCHAR(32),
  LogDate       VARCHAR(19),
  NASIPAddress  VARCHAR(15),
  NASIdentifier VARCHAR(127),
  NASPort       INTEGER,
  NASPortType   INTEGER,
  NASPortID     VARCHAR(127),
  ServiceType   INTEGER,
  FramedMTU     INTEGER,
  SwitchPortMAC VARCHAR(127),
  ClientMAC     VARCHAR(127),
  ConnectInfo   VARCHAR(255)
);

COMMIT;
