-- Velmora host database.
--
-- Creates the metadata tables of the HR data dictionary, the host tables that the dictionary reads
-- and writes, the business tables that the host ships, and the rows that every installation starts
-- with: table and field categories, the shipped dictionary tables and their fields, the employee
-- detail report, the fallback HR user and the host settings.
--
-- The script runs unchanged on SQL Server and on the embedded engine: one table a batch, GO lines
-- between batches, one row an INSERT, plain literals only. Identifiers of shipped rows are fixed
-- so that statements can name them; rows that no statement names get fixed identifiers too, so
-- that every installation is alike.
--
-- Flags and orders are int, not bit, because callers compare them with 1 and 0; a few flags that
-- the dictionary never writes default to 0 so that new tables show in the lists that filter on
-- them. Foreign keys are declared only where every change the dictionary makes keeps them
-- satisfied (a table's fields, memberships, report tables and web layouts are deleted before the
-- table). Left undeclared on purpose: a table's key field (PrimaryKeyID), references between
-- fields, field category memberships, options, same-structure pairs, record orders and report
-- field roles, which deleting a field or replacing the pay-item fields leaves behind, and report
-- names, which the host's report bridge maintains.

-- ======== Tables ========

-- Employee master: one row per employee (shipped business table).
CREATE TABLE [Hm_Employees] (
  [Em_ID] [uniqueidentifier] NOT NULL,
  [Code] [nvarchar](20) NULL,
  [Name] [nvarchar](50) NULL,
  [Sex] [nvarchar](10) NULL,
  [BirthDate] [datetime] NULL,
  [UnitID] [uniqueidentifier] NULL,
  [PositionID] [uniqueidentifier] NULL,
  [JoinDate] [datetime] NULL,
  CONSTRAINT [PK_Hm_Employees] PRIMARY KEY ([Em_ID])
)
GO

-- Host users: the number the security service reports for a caller.
CREATE TABLE [t_user] (
  [FUserID] [int] NOT NULL,
  [FName] [nvarchar](80) NULL,
  [FDescription] [nvarchar](255) NULL,
  CONSTRAINT [PK_t_user] PRIMARY KEY ([FUserID])
)
GO

-- HR users: login account, host user number and employee of each.
CREATE TABLE [hrms_users] (
  [ID] [uniqueidentifier] NOT NULL,
  [Account] [nvarchar](80) NULL,
  [FUserID] [int] NULL,
  [FEmpID] [uniqueidentifier] NULL,
  CONSTRAINT [PK_hrms_users] PRIMARY KEY ([ID]),
  CONSTRAINT [FK_hrms_users_FEmpID] FOREIGN KEY ([FEmpID]) REFERENCES [Hm_Employees] ([Em_ID])
)
GO

-- Host settings, one row per category and key.
CREATE TABLE [t_SystemProfile] (
  [FCategory] [nvarchar](50) NOT NULL,
  [FKey] [nvarchar](100) NOT NULL,
  [FValue] [nvarchar](255) NULL,
  [FReadonly] [int] NULL,
  [FDescription] [nvarchar](255) NULL,
  [FLevel] [int] NULL,
  [FExplanation] [nvarchar](255) NULL,
  [FFormat] [nvarchar](50) NULL,
  [FSort] [int] NULL,
  CONSTRAINT [PK_t_SystemProfile] PRIMARY KEY ([FCategory], [FKey])
)
GO

-- The host's own table catalogue.
CREATE TABLE [t_tableDescription] (
  [FTableID] [int] NOT NULL,
  [FTableName] [nvarchar](128) NULL,
  [FSubSystemID] [int] NULL,
  [FDescription] [nvarchar](255) NULL,
  CONSTRAINT [PK_t_tableDescription] PRIMARY KEY ([FTableID])
)
GO

-- The host's own column catalogue.
CREATE TABLE [t_FieldDescription] (
  [FTableID] [int] NOT NULL,
  [FFieldName] [nvarchar](128) NOT NULL,
  [FFieldType] [nvarchar](20) NULL,
  [Fdescription] [nvarchar](255) NULL,
  [FFieldNote] [nvarchar](255) NULL,
  CONSTRAINT [FK_t_FieldDescription_FTableID] FOREIGN KEY ([FTableID]) REFERENCES [t_tableDescription] ([FTableID])
)
GO

-- Pay items of the host payroll: the pay data column, name, type code, size and scale of each.
CREATE TABLE [t_PAItem] (
  [FItemID] [int] NOT NULL,
  [FEmpField] [nvarchar](50) NULL,
  [FItemName] [nvarchar](80) NULL,
  [FDATATYPE] [int] NULL,
  [FFieldSize] [int] NULL,
  [Fweisu] [int] NULL,
  CONSTRAINT [PK_t_PAItem] PRIMARY KEY ([FItemID])
)
GO

-- Per-user host settings (several rows per user and name are allowed).
CREATE TABLE [T_UserDataFlowProfile] (
  [FUserID] [int] NOT NULL,
  [FName] [nvarchar](100) NOT NULL,
  [FValue] [nvarchar](500) NULL
)
GO

-- Organization units (shipped business table).
CREATE TABLE [ORG_UNIT] (
  [UnitID] [uniqueidentifier] NOT NULL,
  [Code] [nvarchar](20) NULL,
  [Name] [nvarchar](100) NULL,
  [ParentID] [uniqueidentifier] NULL,
  CONSTRAINT [PK_ORG_UNIT] PRIMARY KEY ([UnitID])
)
GO

-- Positions (shipped business table).
CREATE TABLE [ORG_POSITION] (
  [PositionID] [uniqueidentifier] NOT NULL,
  [Code] [nvarchar](20) NULL,
  [Name] [nvarchar](100) NULL,
  [UnitID] [uniqueidentifier] NULL,
  CONSTRAINT [PK_ORG_POSITION] PRIMARY KEY ([PositionID])
)
GO

-- Position plans: planned head count of a position per year and month (month 0 is the year plan).
CREATE TABLE [ORG_PositionPlan] (
  [ID] [uniqueidentifier] NOT NULL,
  [PositionID] [uniqueidentifier] NULL,
  [FYear] [int] NULL,
  [FMonth] [int] NULL,
  [Qty] [int] NULL,
  CONSTRAINT [PK_ORG_PositionPlan] PRIMARY KEY ([ID])
)
GO

-- Host messages to users; emptied when a plan year is set.
CREATE TABLE [MS_Message] (
  [ID] [uniqueidentifier] NOT NULL,
  [FUserID] [int] NULL,
  [FTitle] [nvarchar](200) NULL,
  [FContent] [nvarchar](2000) NULL,
  [FSendTime] [datetime] NULL,
  CONSTRAINT [PK_MS_Message] PRIMARY KEY ([ID])
)
GO

-- Pay data: one row per employee and pay month; pay items add their FPA columns.
CREATE TABLE [t_paNewdata] (
  [ID] [uniqueidentifier] NOT NULL,
  [EM_ID] [uniqueidentifier] NULL,
  [FYear] [int] NULL,
  [FMonth] [int] NULL,
  CONSTRAINT [PK_t_paNewdata] PRIMARY KEY ([ID])
)
GO

-- Employee business records, one row per event; typed by HR_Base_CategoryType.
CREATE TABLE [HR_Business_Record] (
  [ID] [uniqueidentifier] NOT NULL,
  [EM_ID] [uniqueidentifier] NULL,
  [FBusinessTypeID] [uniqueidentifier] NULL,
  [FDate] [datetime] NULL,
  [FContent] [nvarchar](500) NULL,
  [FHandler] [nvarchar](50) NULL,
  CONSTRAINT [PK_HR_Business_Record] PRIMARY KEY ([ID])
)
GO

-- Business category types.
CREATE TABLE [HR_Base_CategoryType] (
  [FID] [uniqueidentifier] NOT NULL,
  [FName] [nvarchar](100) NULL,
  [Fname_EN] [nvarchar](100) NULL,
  [Fname_CHT] [nvarchar](100) NULL,
  CONSTRAINT [PK_HR_Base_CategoryType] PRIMARY KEY ([FID])
)
GO

-- Columns used by the new-employee settings; such a field cannot be deleted.
CREATE TABLE [HRMS_NewEmpSetting] (
  [ID] [uniqueidentifier] NOT NULL,
  [SysTableName] [nvarchar](128) NULL,
  [SysFieldName] [nvarchar](128) NULL,
  CONSTRAINT [PK_HRMS_NewEmpSetting] PRIMARY KEY ([ID])
)
GO

-- Tables and columns that scheme items refer to; these cannot be deleted.
CREATE TABLE [PUB_SchemaRefData] (
  [ID] [uniqueidentifier] NOT NULL,
  [FSchemeName] [nvarchar](100) NULL,
  [TableSysName] [nvarchar](128) NULL,
  [FieldSysName] [nvarchar](128) NULL,
  CONSTRAINT [PK_PUB_SchemaRefData] PRIMARY KEY ([ID])
)
GO

-- Table categories.
CREATE TABLE [HRMS_TableCategories] (
  [ID] [uniqueidentifier] NOT NULL,
  [Name] [nvarchar](255) NULL,
  [Name_EN] [nvarchar](255) NULL,
  [Name_CHT] [nvarchar](255) NULL,
  [Description] [nvarchar](500) NULL,
  [Class] [nvarchar](100) NULL,
  [IsAllowAddNew] [int] NULL,
  [IsShowInDict] [int] NULL,
  [IsShowInView] [int] NULL,
  [ShowOrder] [int] NULL,
  [IsUptCustomRpt] [int] NULL,
  [CustomRptOrder] [int] NULL,
  CONSTRAINT [PK_HRMS_TableCategories] PRIMARY KEY ([ID])
)
GO

-- One row per dictionary table or view.
CREATE TABLE [HRMS_Tables] (
  [ID] [uniqueidentifier] NOT NULL,
  [Name] [nvarchar](255) NULL,
  [Name_EN] [nvarchar](255) NULL,
  [Name_CHT] [nvarchar](255) NULL,
  [sys_table_name] [nvarchar](128) NULL,
  [Description] [nvarchar](500) NULL,
  [Built_in] [int] NULL,
  [Category] [nvarchar](100) NULL,
  [FSequence] [int] NULL,
  [IsAllowAddNew] [int] NULL,
  [IsAllowEditField] [int] NULL,
  [IsEditOption] [int] NULL CONSTRAINT [DF_HRMS_Tables_IsEditOption] DEFAULT (0),
  [ViewStatus] [int] NULL,
  [TableType] [int] NULL,
  [IsLocked] [int] NULL,
  [PrimaryKeyID] [uniqueidentifier] NULL,
  [IsView] [int] NULL CONSTRAINT [DF_HRMS_Tables_IsView] DEFAULT (0),
  [FIsSameStruct] [int] NULL CONSTRAINT [DF_HRMS_Tables_FIsSameStruct] DEFAULT (0),
  [FIsFormulaUpdate] [int] NULL CONSTRAINT [DF_HRMS_Tables_FIsFormulaUpdate] DEFAULT (0),
  [FOperator] [uniqueidentifier] NULL,
  [FOperateTime] [nvarchar](50) NULL,
  [FOperatorIP] [nvarchar](50) NULL,
  [FOperatorHost] [nvarchar](100) NULL,
  CONSTRAINT [PK_HRMS_Tables] PRIMARY KEY ([ID])
)
GO

-- One row per dictionary field.
CREATE TABLE [HRMS_Fields] (
  [ID] [uniqueidentifier] NOT NULL,
  [TableID] [uniqueidentifier] NULL,
  [Name] [nvarchar](255) NULL,
  [Name_EN] [nvarchar](255) NULL,
  [Name_CHT] [nvarchar](255) NULL,
  [sys_field_name_] [nvarchar](128) NULL,
  [DataType] [nvarchar](50) NULL,
  [DataLength] [int] NULL,
  [FWeiSu] [int] NULL CONSTRAINT [DF_HRMS_Fields_FWeiSu] DEFAULT (0),
  [AllowNull] [int] NULL,
  [DefaultExpress] [nvarchar](255) NULL,
  [InputType] [nvarchar](50) NULL,
  [Remark] [nvarchar](500) NULL,
  [Status] [nvarchar](50) NULL,
  [Built_in] [int] NULL,
  [Category] [nvarchar](100) NULL,
  [Alias] [nvarchar](100) NULL,
  [Sequence_] [int] NULL,
  [IsLocked] [int] NULL,
  [ImpPaDisPlay] [int] NULL CONSTRAINT [DF_HRMS_Fields_ImpPaDisPlay] DEFAULT (0),
  [RefFieldID] [uniqueidentifier] NULL,
  [RefShowFieldID] [uniqueidentifier] NULL,
  [FBusinessTypeID] [uniqueidentifier] NULL,
  [FRefTableName] [nvarchar](128) NULL,
  [FRefTableNameAS] [nvarchar](128) NULL,
  [FRefFieldName] [nvarchar](128) NULL,
  [FRefShowFieldName] [nvarchar](128) NULL,
  [FRefShowFieldName_CHT] [nvarchar](128) NULL,
  [FRefShowFieldName_EN] [nvarchar](128) NULL,
  [FToteFieldName1] [nvarchar](128) NULL,
  [FToteFieldName2] [nvarchar](128) NULL,
  [FToteFieldName3] [nvarchar](128) NULL,
  [FRefViewFieldID] [uniqueidentifier] NULL,
  [FRefViewFieldName] [nvarchar](128) NULL,
  [FRefViewName] [nvarchar](128) NULL,
  [FRefViewNameAS] [nvarchar](128) NULL,
  [FOperator] [uniqueidentifier] NULL,
  [FOperateTime] [nvarchar](50) NULL,
  [FOperatorIP] [nvarchar](50) NULL,
  [FOperatorHost] [nvarchar](100) NULL,
  CONSTRAINT [PK_HRMS_Fields] PRIMARY KEY ([ID]),
  CONSTRAINT [FK_HRMS_Fields_TableID] FOREIGN KEY ([TableID]) REFERENCES [HRMS_Tables] ([ID])
)
GO

-- Memberships of tables in table categories.
CREATE TABLE [HRMS_TableCategoryMembers] (
  [TableID] [uniqueidentifier] NOT NULL,
  [CategoryID] [uniqueidentifier] NOT NULL,
  CONSTRAINT [FK_HRMS_TableCategoryMembers_TableID] FOREIGN KEY ([TableID]) REFERENCES [HRMS_Tables] ([ID]),
  CONSTRAINT [FK_HRMS_TableCategoryMembers_CategoryID] FOREIGN KEY ([CategoryID]) REFERENCES [HRMS_TableCategories] ([ID])
)
GO

-- Field categories.
CREATE TABLE [HRMS_FieldCategories] (
  [ID] [uniqueidentifier] NOT NULL,
  [Name] [nvarchar](255) NULL,
  [Name_EN] [nvarchar](255) NULL,
  [Name_CHT] [nvarchar](255) NULL,
  [Description] [nvarchar](500) NULL,
  [Class] [nvarchar](100) NULL,
  [IsShowInDict] [int] NULL,
  CONSTRAINT [PK_HRMS_FieldCategories] PRIMARY KEY ([ID])
)
GO

-- Memberships of fields in field categories.
CREATE TABLE [HRMS_FieldCategoryMembers] (
  [FieldID] [uniqueidentifier] NOT NULL,
  [CategoryID] [uniqueidentifier] NOT NULL,
  CONSTRAINT [FK_HRMS_FieldCategoryMembers_CategoryID] FOREIGN KEY ([CategoryID]) REFERENCES [HRMS_FieldCategories] ([ID])
)
GO

-- The fixed values that a field offers.
CREATE TABLE [HRMS_Fields_InputOptions] (
  [ID] [uniqueidentifier] NOT NULL,
  [FieldID] [uniqueidentifier] NULL,
  [FieldValue] [nvarchar](100) NULL,
  [Text_] [nvarchar](255) NULL,
  [Built_in] [int] NULL,
  CONSTRAINT [PK_HRMS_Fields_InputOptions] PRIMARY KEY ([ID])
)
GO

-- Tables registered as having the structure of another table.
CREATE TABLE [HRMS_SameStructTables] (
  [FTableID] [uniqueidentifier] NOT NULL,
  [FStrucTableID] [uniqueidentifier] NOT NULL,
  [FIsFixed] [int] NULL
)
GO

-- The record order of a table: one row per ordering field.
CREATE TABLE [HRMS_TableRecordSequence] (
  [TableID] [uniqueidentifier] NULL,
  [sys_table_name] [nvarchar](128) NULL,
  [FieldID] [uniqueidentifier] NULL,
  [sys_field_name_] [nvarchar](128) NULL,
  [Index_] [int] NULL,
  [Order_] [nvarchar](50) NULL
)
GO

-- Web report layouts of a table, kept by the host.
CREATE TABLE [HRMS_WebReportTableXml] (
  [FTableId] [uniqueidentifier] NOT NULL,
  [FReportXml] [nvarchar](4000) NULL,
  CONSTRAINT [FK_HRMS_WebReportTableXml_FTableId] FOREIGN KEY ([FTableId]) REFERENCES [HRMS_Tables] ([ID])
)
GO

-- Custom reports, keyed by name.
CREATE TABLE [PUB_Report] (
  [Name] [nvarchar](100) NOT NULL,
  [Comment] [nvarchar](255) NULL,
  [Comment_CHT] [nvarchar](255) NULL,
  [Comment_EN] [nvarchar](255) NULL,
  CONSTRAINT [PK_PUB_Report] PRIMARY KEY ([Name])
)
GO

-- The tables that a report draws from.
CREATE TABLE [PUB_ReportTableMembers] (
  [ReportName] [nvarchar](100) NOT NULL,
  [TableID] [uniqueidentifier] NOT NULL,
  CONSTRAINT [FK_PUB_ReportTableMembers_TableID] FOREIGN KEY ([TableID]) REFERENCES [HRMS_Tables] ([ID])
)
GO

-- Roles of fields in reports: 1 display, 2 condition, 4 sort.
CREATE TABLE [PUB_ReportFieldMembers] (
  [FieldID] [uniqueidentifier] NOT NULL,
  [ReportName] [nvarchar](100) NOT NULL,
  [Status] [int] NULL
)
GO

-- Reports that take in every new table of a category.
CREATE TABLE [PUB_ReportTableCategoryMembers] (
  [TableCategoryID] [uniqueidentifier] NOT NULL,
  [ReportName] [nvarchar](100) NOT NULL,
  CONSTRAINT [FK_PUB_ReportTableCategoryMembers_TableCategoryID] FOREIGN KEY ([TableCategoryID]) REFERENCES [HRMS_TableCategories] ([ID])
)
GO

-- ======== Indexes ========

-- The columns the dictionary joins and filters on: a table's fields, its category memberships, a
-- field's category memberships and report memberships, and a table by its physical name (the
-- lost-column search joins the catalogue on it). Category memberships have no index on
-- CategoryID: nearly every table shares one category, and such an index would lead the planner
-- to walk all memberships where one table's are wanted.
CREATE NONCLUSTERED INDEX [IX_HRMS_Fields_TableID] ON [HRMS_Fields] ([TableID])
CREATE NONCLUSTERED INDEX [IX_HRMS_Tables_sys_table_name] ON [HRMS_Tables] ([sys_table_name])
CREATE NONCLUSTERED INDEX [IX_HRMS_TableCategoryMembers_TableID] ON [HRMS_TableCategoryMembers] ([TableID])
CREATE NONCLUSTERED INDEX [IX_HRMS_FieldCategoryMembers_FieldID] ON [HRMS_FieldCategoryMembers] ([FieldID])
CREATE NONCLUSTERED INDEX [IX_PUB_ReportTableMembers_TableID] ON [PUB_ReportTableMembers] ([TableID])
CREATE NONCLUSTERED INDEX [IX_PUB_ReportFieldMembers_FieldID] ON [PUB_ReportFieldMembers] ([FieldID])
GO

-- ======== Built-in rows ========

-- Table categories. The twelve main categories come first, in the order by which a table's
-- main category is found; then the payroll category, then the categories that mark options of
-- personnel tables (shown nowhere in the dictionary tree). Name_EN and Name_CHT are the message
-- catalogue's translations of Name, so a category named in the caller's language is found.
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}', '人事信息表', 'Personnel Information Tables', '人事資訊表', '员工的人事信息', 'Human.Employee', 1, 1, 1, 1, 1, 1)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{5B3CF931-0F42-44A6-98B5-D4DD0364FD5A}', '国家人事指标体系', 'National HR Indicator System', '國家人事指標體系', '国家人事指标体系的数据表', 'Human.Indicator', 1, 1, 0, 2, 1, 2)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{460DDA0D-4320-4F5A-A786-29957D2E664D}', '国家人事代码标准', 'National HR Code Standards', '國家人事代碼標準', '国家标准代码表', 'Human.Employee.Code', 1, 1, 0, 3, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{57069521-9C01-4A35-BFBF-5A2FA1427E1D}', '考勤信息表', 'Attendance Information Tables', '考勤資訊表', '考勤数据', 'Attendance', 1, 1, 0, 4, 1, 3)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{065D373F-74BA-4262-B2E1-AD828290B201}', '绩效信息表', 'Performance Information Tables', '績效資訊表', '绩效考核数据', 'Performance', 1, 1, 0, 5, 1, 4)
-- Identified by the dictionary (two default field categories) but not named there: organization tables.
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{63895CCE-C7FF-4C6C-9529-52240B8F428E}', '组织信息表', 'Organization Information Tables', '組織資訊表', '组织的信息', 'Organization', 1, 1, 1, 6, 1, 5)
-- Identified by the dictionary (one default field category) but not named there: workflow tables.
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{F4D496E7-EB2F-4E01-AA3A-84C4C3D48853}', '工作流信息表', 'Workflow Information Tables', '工作流程資訊表', '工作流数据', 'Workflow', 1, 1, 0, 7, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}', '组织单元信息表', 'Organization Unit Information Tables', '組織單元資訊表', '组织单元的信息，按UnitID关联', 'Organization.Unit', 1, 1, 1, 8, 1, 6)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{F9124E57-BB27-4AD0-8149-865BEA519B53}', '职位信息表', 'Position Information Tables', '職位資訊表', '职位的信息，按PositionID关联', 'Organization.Position', 1, 1, 1, 9, 1, 7)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{3EE6165F-999B-4D37-AF0A-C36602B44D49}', '培训发展信息表', 'Training and Development Information Tables', '培訓發展資訊表', '培训与发展数据', 'Training', 1, 1, 0, 10, 1, 8)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{689A52EF-2F02-4B2B-AAC7-ED0E955E6443}', '招聘选拔信息表', 'Recruitment and Selection Information Tables', '招聘選拔資訊表', '招聘与选拔数据', 'Recruitment', 1, 1, 0, 11, 1, 9)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{18EDC5DC-8EEB-4341-A150-CAE35EEB2707}', '后备人才信息表', 'Talent Reserve Information Tables', '後備人才資訊表', '后备人才数据', 'TalentReserve', 1, 1, 0, 12, 1, 10)
-- Identified by the dictionary (left out of the all-table lists) but not named there: payroll tables.
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('E9309364-50A4-4B67-A8D1-CB5EFE07293C', '薪资信息表', 'Payroll Information Tables', '薪資資訊表', '薪资数据，不列入全部表的清单', 'Payroll', 0, 1, 0, 13, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('A0BD2295-E955-488E-AE6B-974918722F77', '一对一员工信息表', 'One-to-One Employee Information Tables', '一對一員工資訊表', '每名员工一条记录的人事信息表', 'Human.Employee.Single', 0, 0, 0, 20, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('3D8926E5-AF3E-4F51-82F8-8665FAA2488D', '一对多员工信息表', 'One-to-Many Employee Information Tables', '一對多員工資訊表', '每名员工多条记录的人事信息表', 'Human.Employee.Multiple', 0, 0, 0, 21, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{9A501C5A-638D-4B65-806C-C013700E1631}', '个人信息查看表', 'Personal Information View Tables', '個人資訊查看表', '员工自助查看的表', 'SelfService.View', 0, 0, 0, 22, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{C4FE3B8E-83F3-41B0-822F-8C747144F2AA}', '个人信息维护表', 'Personal Information Maintenance Tables', '個人資訊維護表', '员工自助维护的表', 'SelfService.Edit', 0, 0, 0, 23, 0, 0)
INSERT INTO [HRMS_TableCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsAllowAddNew], [IsShowInDict], [IsShowInView], [ShowOrder], [IsUptCustomRpt], [CustomRptOrder])
VALUES ('{451A7F5D-F082-4ABC-BF72-D2B9D166A026}', '应聘人员信息表', 'Applicant Information Tables', '應聘人員資訊表', '应聘人员的信息表', 'Recruitment.Applicant', 0, 0, 0, 24, 0, 0)
GO

-- Field categories; Name_EN and Name_CHT are the catalogue's translations of Name.
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}', '个人信息查看字段', 'Personal Information View Fields', '個人資訊查看欄位', '个人信息查看字段', 'SelfService.View', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}', '个人信息维护字段', 'Personal Information Maintenance Fields', '個人資訊維護欄位', '个人信息维护字段', 'SelfService.Edit', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{D5F04289-CF9D-41FA-8AAF-18C10575254B}', '招聘查看字段', 'Recruitment View Fields', '招聘查看欄位', '招聘查看字段', 'Recruitment.View', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{31D83BE3-3040-4599-A25E-A4B4DA5E1DBE}', '招聘维护字段', 'Recruitment Maintenance Fields', '招聘維護欄位', '招聘维护字段', 'Recruitment.Edit', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{A828D721-48F9-4607-A6DD-831F0D6C1DD6}', '职员维护条件字段', 'Staff Maintenance Condition Fields', '職員維護條件欄位', '职员维护条件字段', 'Staff.Query', 1)
-- Identified by the dictionary (its fields leave it when their table becomes one-to-many) but not
-- named there: the fields that condition queries show, one value per employee.
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}', '条件查询显示字段', 'Condition Query Display Fields', '條件查詢顯示欄位', '条件查询显示字段', 'Query.Display', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{E2107AF9-2B7C-47C2-A5F9-DEFD5012A5F7}', '人事事务异动时可维护字段', 'Fields Maintainable in Personnel Transactions', '人事事務異動時可維護欄位', '人事事务异动时可维护字段', 'Redeploy', 1)
-- Default field categories of new fields, identified by the dictionary but not named there:
-- a view and a maintenance category for positions, organization units and organizations, and
-- one for workflow tables.
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{398583E1-C162-4332-B318-811D61C41917}', '职位信息查看字段', 'Position View Fields', '職位資訊查看欄位', '职位信息查看字段', 'Position.View', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{4FE4242C-8A4E-4AFF-9473-5A0A9B182F3F}', '职位信息维护字段', 'Position Maintenance Fields', '職位資訊維護欄位', '职位信息维护字段', 'Position.Edit', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{DCB51886-4057-4FF9-9E14-927FACD57ABD}', '组织单元信息查看字段', 'Organization Unit View Fields', '組織單元資訊查看欄位', '组织单元信息查看字段', 'Organization.Unit.View', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{21315438-0125-4BC9-86B5-0CB77BC0385F}', '组织单元信息维护字段', 'Organization Unit Maintenance Fields', '組織單元資訊維護欄位', '组织单元信息维护字段', 'Organization.Unit.Edit', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{ED39E5DD-FB48-4409-9734-703D9AFB51F5}', '组织信息查看字段', 'Organization View Fields', '組織資訊查看欄位', '组织信息查看字段', 'Organization.View', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{F753C4F2-DBF6-417E-AEAA-C259343E445C}', '组织信息维护字段', 'Organization Maintenance Fields', '組織資訊維護欄位', '组织信息维护字段', 'Organization.Edit', 1)
INSERT INTO [HRMS_FieldCategories] ([ID], [Name], [Name_EN], [Name_CHT], [Description], [Class], [IsShowInDict])
VALUES ('{ED3967DD-FB48-4409-9734-703D9AFB51F5}', '工作流信息字段', 'Workflow Fields', '工作流程資訊欄位', '工作流信息字段', 'Workflow', 1)
GO

-- Business category types: the employee business record table is listed once per type.
INSERT INTO [HR_Base_CategoryType] ([FID], [FName], [Fname_EN], [Fname_CHT])
VALUES ('BDA834EE-B155-426C-BB81-F5972DA3D15A', '奖励', 'Reward', '獎勵')
INSERT INTO [HR_Base_CategoryType] ([FID], [FName], [Fname_EN], [Fname_CHT])
VALUES ('042BAE44-90D4-4F78-8475-93C6BD58D0FD', '惩处', 'Disciplinary Action', '懲處')
INSERT INTO [HR_Base_CategoryType] ([FID], [FName], [Fname_EN], [Fname_CHT])
VALUES ('C4F6F98B-D6E3-4A2D-867F-07611043C8C4', '调动', 'Transfer', '調動')
GO

-- The employee master Hm_Employees in the dictionary: a personnel table (one row per employee)
-- whose Em_ID field is what every new EM_ID field references, shown through its Name field.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{59672E0A-D803-42EF-8B30-491835A86AB9}', '员工基本信息', 'Employee Basic Information', '員工基本資訊', 'Hm_Employees', '员工主表', 1, 'Human.Employee', 1, 0, 1, 0, 3, 1, 1, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', 0, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{59672E0A-D803-42EF-8B30-491835A86AB9}', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{59672E0A-D803-42EF-8B30-491835A86AB9}', 'A0BD2295-E955-488E-AE6B-974918722F77')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '员工ID', 'Employee ID', '員工ID', 'Em_ID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '员工ID', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '员工编号', 'Employee Number', '員工編號', 'Code', 'nvarchar', 20, 0, 0, '', 'TextBox', '员工编号', 'Normal', 1, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '姓名', 'Name', '姓名', 'Name', 'nvarchar', 50, 0, 0, '', 'TextBox', '姓名', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{DEE2FBDD-B9E9-4648-869D-6B2D4B43279B}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '性别', 'Gender', '性別', 'Sex', 'nvarchar', 10, 0, 1, '', 'dropdownlist', '性别', 'Normal', 1, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{CEA7B463-71B7-4410-900F-F4D1FA01C05C}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '出生日期', 'Date of Birth', '出生日期', 'BirthDate', 'datetime', 8, 0, 1, '', 'TextBox', '出生日期', 'Normal', 1, '', '', 5, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{06A14567-EC35-4F7D-A25B-AE819D5BFA16}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '所属部门', 'Department', '所屬部門', 'UnitID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '所属部门', 'Normal', 1, '', '', 6, 0, 0, '{60B0AF77-8346-486A-BFAB-9F7057BDA482}', '{7A4B534A-3C67-494D-BFB8-3D878478AFC6}', 'ORG_UNIT', 'emp_unit', 'UnitID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{0D02C45C-D582-4895-9A1A-E7439726F5BA}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '职位', 'Position', '職位', 'PositionID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '职位', 'Normal', 1, '', '', 7, 0, 0, '{8A80E4C3-849C-44F1-A81F-3F6EAA0C26C3}', '{38E08CD3-B39C-4B1B-8FF4-8BE6488E4ABE}', 'ORG_POSITION', 'emp_position', 'PositionID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{428C7229-213E-461C-92FA-3ED387631DCC}', '{59672E0A-D803-42EF-8B30-491835A86AB9}', '入职日期', 'Date Joined', '到職日期', 'JoinDate', 'datetime', 8, 0, 1, '', 'TextBox', '入职日期', 'Normal', 1, '', '', 8, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
GO

-- The organization masters ORG_UNIT and ORG_POSITION in the dictionary.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '组织单元', 'Organization Units', '組織單元', 'ORG_UNIT', '组织单元主表', 1, '', 2, 1, 1, 0, 0, 1, 1, '{60B0AF77-8346-486A-BFAB-9F7057BDA482}', 0, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{60B0AF77-8346-486A-BFAB-9F7057BDA482}', '{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '组织单元ID', 'Unit ID', '組織單元ID', 'UnitID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '组织单元ID', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{E5183B92-C7C9-45A8-8095-14C5A8A0598B}', '{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '单元编码', 'Unit Code', '單元編碼', 'Code', 'nvarchar', 20, 0, 1, '', 'TextBox', '单元编码', 'Normal', 1, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{7A4B534A-3C67-494D-BFB8-3D878478AFC6}', '{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '单元名称', 'Unit Name', '單元名稱', 'Name', 'nvarchar', 100, 0, 1, '', 'TextBox', '单元名称', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{ACA96EC5-1883-4A99-9694-0169057E36EC}', '{84494AA3-A294-491C-8D15-0F0B6FD89F84}', '上级单元', 'Parent Unit', '上級單元', 'ParentID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '上级单元', 'Normal', 1, '', '', 4, 0, 0, '{60B0AF77-8346-486A-BFAB-9F7057BDA482}', '{7A4B534A-3C67-494D-BFB8-3D878478AFC6}', 'ORG_UNIT', 'unit_parent', 'UnitID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '职位', 'Positions', '職位', 'ORG_POSITION', '职位主表', 1, '', 3, 1, 1, 0, 0, 1, 1, '{8A80E4C3-849C-44F1-A81F-3F6EAA0C26C3}', 0, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '{F9124E57-BB27-4AD0-8149-865BEA519B53}')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{8A80E4C3-849C-44F1-A81F-3F6EAA0C26C3}', '{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '职位ID', 'Position ID', '職位ID', 'PositionID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '职位ID', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{2402A40C-5A5B-44F0-B0D7-BBA75531BA2D}', '{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '职位编码', 'Position Code', '職位編碼', 'Code', 'nvarchar', 20, 0, 1, '', 'TextBox', '职位编码', 'Normal', 1, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{38E08CD3-B39C-4B1B-8FF4-8BE6488E4ABE}', '{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '职位名称', 'Position Name', '職位名稱', 'Name', 'nvarchar', 100, 0, 1, '', 'TextBox', '职位名称', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{269763DE-3228-4A00-9DBC-98A48A2DC4DA}', '{E0F35316-7FC8-4A05-B580-04B9AD508E26}', '所属单元', 'Unit', '所屬單元', 'UnitID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '所属单元', 'Normal', 1, '', '', 4, 0, 0, '{60B0AF77-8346-486A-BFAB-9F7057BDA482}', '{7A4B534A-3C67-494D-BFB8-3D878478AFC6}', 'ORG_UNIT', 'position_unit', 'UnitID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
GO

-- The pay data table: its dictionary row "t_paNewdata" and its host catalogue row "t_PANewData"
-- (payroll subsystem 2). Pay items add FPA columns, described in both catalogues by the pay-item
-- upgrade.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', '工资数据', 'Pay Data', '薪資資料', 't_paNewdata', '每名员工每月一条的工资数据', 1, '', 4, 0, 0, 0, 0, 2, 1, '{FB268FEA-6107-4D18-9771-86C82F8689F1}', 0, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', 'E9309364-50A4-4B67-A8D1-CB5EFE07293C')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{FB268FEA-6107-4D18-9771-86C82F8689F1}', '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '唯一标识', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{75126AF9-31B5-4200-B6ED-548985F6117E}', '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '员工ID', 'Normal', 1, '', '', 2, 1, 0, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'Hm_Employees', 'pay_employee', 'Em_ID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{64CD234F-E4C1-480E-8617-30CC9D0EB5A0}', '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', '年度', 'Year', '年度', 'FYear', 'int', 4, 0, 1, '', 'TextBox', '年度', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{B590D8E3-DCB9-4A76-9372-372DEBC9B4CD}', '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', '月份', 'Month', '月份', 'FMonth', 'int', 4, 0, 1, '', 'TextBox', '月份', 'Normal', 1, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [t_tableDescription] ([FTableID], [FTableName], [FSubSystemID], [FDescription])
VALUES (2001, 't_PANewData', 2, '工资数据表')
GO

-- The table listed once per business category type in the all-table list (identified by the
-- dictionary but not named there): employee business records such as rewards and transfers.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '员工业务记录', 'Employee Business Records', '員工業務記錄', 'HR_Business_Record', '员工的奖励、惩处和调动等业务记录，按业务类别分列', 1, 'Human.Employee', 5, 1, 1, 0, 3, 2, 0, '{72A4A9ED-AAE2-465E-9ECB-5131D74B22A9}', 0, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '3D8926E5-AF3E-4F51-82F8-8665FAA2488D')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{72A4A9ED-AAE2-465E-9ECB-5131D74B22A9}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '唯一标识', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{01A3574B-8B6E-402A-8171-FAC0A1E03DBC}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'uniqueidentifier', 16, 0, 0, '', 'TextBox', '员工ID', 'Normal', 1, '', '', 2, 1, 0, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'Hm_Employees', 'record_employee', 'Em_ID', 'Name', 'Name', 'Name', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{E52724CF-097C-4C70-B3FB-21158F8D2294}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '业务类别', 'Business Type', '業務類別', 'FBusinessTypeID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '业务类别', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{01A77414-4D12-406E-8D5D-1F92279441A0}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '发生日期', 'Date', '發生日期', 'FDate', 'datetime', 8, 0, 1, '', 'TextBox', '发生日期', 'Normal', 1, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{48BF1C9D-57C6-489D-9C92-791DD1399A51}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '业务内容', 'Content', '業務內容', 'FContent', 'nvarchar', 500, 0, 1, '', 'TextBox', '业务内容', 'Normal', 1, '', '', 5, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{27BB406E-8DA9-451C-8C00-88D4CFB22B47}', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A', '经办人', 'Handled By', '經辦人', 'FHandler', 'nvarchar', 50, 0, 1, '', 'TextBox', '经办人', 'Normal', 1, '', '', 6, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
GO

-- The employee detail report. It takes in every new personnel table, and fields that the
-- dictionary creates for personnel tables join it as display, condition and sort fields.
INSERT INTO [PUB_Report] ([Name], [Comment], [Comment_CHT], [Comment_EN])
VALUES ('CustomEmpDetailInfo', '员工详细信息', '員工詳細資訊', 'Employee Detail Information')
INSERT INTO [PUB_ReportTableCategoryMembers] ([TableCategoryID], [ReportName])
VALUES ('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}', 'CustomEmpDetailInfo')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('CustomEmpDetailInfo', '{59672E0A-D803-42EF-8B30-491835A86AB9}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('CustomEmpDetailInfo', 'CBE935C6-4630-4ADF-9F3F-86D17B110A8A')
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{06A14567-EC35-4F7D-A25B-AE819D5BFA16}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{06A14567-EC35-4F7D-A25B-AE819D5BFA16}', 'CustomEmpDetailInfo', 2)
GO

-- The host administrator and the HR user that stamps changes when the caller has no HR user of
-- its own (the fallback operator). User 16394 also holds the default per-user settings.
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (16394, 'administrator', '系统管理员')
INSERT INTO [hrms_users] ([ID], [Account], [FUserID], [FEmpID])
VALUES ('A3BD5182-CA00-4584-94F7-7DD54E82B7A6', 'administrator', 16394, NULL)
GO

-- Host settings: the installed service pack (the dictionary upgrades its reports and pay items
-- once per service pack) and the ledger's current year.
INSERT INTO [t_SystemProfile] ([FCategory], [FKey], [FValue], [FReadonly], [FDescription])
VALUES ('Base', 'ServicePack', 'SP5', 1, '已安装的补丁版本')
INSERT INTO [t_SystemProfile] ([FCategory], [FKey], [FValue], [FReadonly], [FDescription])
VALUES ('GL', 'CurrentYear', '2026', 1, '总账当前年度')
GO
