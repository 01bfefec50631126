-- Velmora demonstration data, run after the host script.
--
-- A small company of six employees with its organization, host users linked to HR users, and
-- dictionary tables made the way the dictionary makes them: a one-to-many personnel table (work
-- history) with one physical column that no field describes, a one-to-one personnel table
-- (education) whose degree refers to a national code standard table, a second work history table
-- registered as having the same structure, a record order, option lists, a view described in the
-- dictionary, custom reports with field roles, and pay items with a month of pay data.
--
-- Dates are written as yyyymmdd (times as yyyy-mm-ddThh:mm:ss), which SQL Server reads the same
-- under every language setting.

-- Organization units and positions.
INSERT INTO [ORG_UNIT] ([UnitID], [Code], [Name], [ParentID])
VALUES ('{C05C3223-393A-43E5-B655-DE77A1B8A12B}', 'U01', '总部', NULL)
INSERT INTO [ORG_UNIT] ([UnitID], [Code], [Name], [ParentID])
VALUES ('{488A0475-10AC-4976-A3E0-5ED010633F28}', 'U02', '总经理办公室', '{C05C3223-393A-43E5-B655-DE77A1B8A12B}')
INSERT INTO [ORG_UNIT] ([UnitID], [Code], [Name], [ParentID])
VALUES ('{34A57476-2DBA-4E55-849D-0EF1C4ED4B69}', 'U03', '人力资源部', '{C05C3223-393A-43E5-B655-DE77A1B8A12B}')
INSERT INTO [ORG_UNIT] ([UnitID], [Code], [Name], [ParentID])
VALUES ('{5A18BE7D-6201-4BA7-A719-6342FA8C3971}', 'U04', '财务部', '{C05C3223-393A-43E5-B655-DE77A1B8A12B}')
INSERT INTO [ORG_UNIT] ([UnitID], [Code], [Name], [ParentID])
VALUES ('{13F584FB-774D-4C03-B469-663D7980EE2D}', 'U05', '技术研发部', '{C05C3223-393A-43E5-B655-DE77A1B8A12B}')
INSERT INTO [ORG_POSITION] ([PositionID], [Code], [Name], [UnitID])
VALUES ('{DB0F5F4E-71E8-4D2B-A404-5CA43B290306}', 'P01', '总经理', '{488A0475-10AC-4976-A3E0-5ED010633F28}')
INSERT INTO [ORG_POSITION] ([PositionID], [Code], [Name], [UnitID])
VALUES ('{AC059CD5-692A-4C6D-ABBB-3F5DFD4E423C}', 'P02', '人事经理', '{34A57476-2DBA-4E55-849D-0EF1C4ED4B69}')
INSERT INTO [ORG_POSITION] ([PositionID], [Code], [Name], [UnitID])
VALUES ('{9E0928F7-8CA9-4F0C-8F12-7B12F34FD394}', 'P03', '人事专员', '{34A57476-2DBA-4E55-849D-0EF1C4ED4B69}')
INSERT INTO [ORG_POSITION] ([PositionID], [Code], [Name], [UnitID])
VALUES ('{C0B8776F-2D2A-4958-9D94-C6C03FD5D4E9}', 'P04', '会计', '{5A18BE7D-6201-4BA7-A719-6342FA8C3971}')
INSERT INTO [ORG_POSITION] ([PositionID], [Code], [Name], [UnitID])
VALUES ('{38EF89FA-9DDE-43A5-95BF-23FAAA002863}', 'P05', '软件工程师', '{13F584FB-774D-4C03-B469-663D7980EE2D}')
GO

-- Employees.
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}', 'E001', '张伟', '男', '19850312', '{488A0475-10AC-4976-A3E0-5ED010633F28}', '{DB0F5F4E-71E8-4D2B-A404-5CA43B290306}', '20100701')
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{BAF40922-7B71-4C8C-9880-AD384FD52603}', 'E002', '王芳', '女', '19900825', '{34A57476-2DBA-4E55-849D-0EF1C4ED4B69}', '{AC059CD5-692A-4C6D-ABBB-3F5DFD4E423C}', '20150316')
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{7088B76B-D79E-4D33-99E7-4769E58C1EC7}', 'E003', '李娜', '女', '19931102', '{5A18BE7D-6201-4BA7-A719-6342FA8C3971}', '{C0B8776F-2D2A-4958-9D94-C6C03FD5D4E9}', '20180903')
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{1163E949-AB81-4F0F-A1B1-AC5B0E0FEC4D}', 'E004', '刘洋', '男', '19950518', '{13F584FB-774D-4C03-B469-663D7980EE2D}', '{38EF89FA-9DDE-43A5-95BF-23FAAA002863}', '20200629')
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{F26809A5-7DC5-4274-8570-21427BA110F0}', 'E005', '陈静', '女', '19920130', '{13F584FB-774D-4C03-B469-663D7980EE2D}', '{38EF89FA-9DDE-43A5-95BF-23FAAA002863}', '20190415')
INSERT INTO [Hm_Employees] ([Em_ID], [Code], [Name], [Sex], [BirthDate], [UnitID], [PositionID], [JoinDate])
VALUES ('{34754AB4-AEF7-4005-A80F-F0235AE04770}', 'E006', '赵磊', '男', '19881209', '{34A57476-2DBA-4E55-849D-0EF1C4ED4B69}', '{9E0928F7-8CA9-4F0C-8F12-7B12F34FD394}', '20161010')
GO

-- Host users and their HR users, each linked to an employee. Host user 1007 has no HR user, so
-- changes made under it are stamped with the fallback operator.
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (1001, 'zhangwei', '')
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (1002, 'wangfang', '')
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (1003, 'lina', '')
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (1006, 'zhaolei', '')
INSERT INTO [hrms_users] ([ID], [Account], [FUserID], [FEmpID])
VALUES ('{7AFA66D9-2317-450A-8622-F6BF72CAECED}', 'zhangwei', 1001, '{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}')
INSERT INTO [hrms_users] ([ID], [Account], [FUserID], [FEmpID])
VALUES ('{076318B2-B300-4270-A5F5-566CE1D51416}', 'wangfang', 1002, '{BAF40922-7B71-4C8C-9880-AD384FD52603}')
INSERT INTO [hrms_users] ([ID], [Account], [FUserID], [FEmpID])
VALUES ('{8FB9B360-1A8E-4A8D-BF90-4E8CF13848A0}', 'lina', 1003, '{7088B76B-D79E-4D33-99E7-4769E58C1EC7}')
INSERT INTO [hrms_users] ([ID], [Account], [FUserID], [FEmpID])
VALUES ('{E4671C82-E317-4A74-A115-E273B6CE1E72}', 'zhaolei', 1006, '{34754AB4-AEF7-4005-A80F-F0235AE04770}')
INSERT INTO [t_user] ([FUserID], [FName], [FDescription])
VALUES (1007, 'auditor', '没有HR用户的主机用户')
GO

-- Client download addresses (the default user 16394 and user 1002), messages, position plans for
-- 2026 (month 0 is the year plan) and the upgrade records: reports were last upgraded for SP4, so
-- their upgrade is due; pay items are up to date.
INSERT INTO [T_UserDataFlowProfile] ([FUserID], [FName], [FValue])
VALUES (16394, 'HRCLIENTURL', 'http://hr.example.com/client/setup.application')
INSERT INTO [T_UserDataFlowProfile] ([FUserID], [FName], [FValue])
VALUES (1002, 'HRCLIENTURL', 'http://hr-hq.example.com/client/setup.application')
INSERT INTO [MS_Message] ([ID], [FUserID], [FTitle], [FContent], [FSendTime])
VALUES ('{C6B1A616-65A6-4464-AC24-43AD5F7BE4C7}', 1002, '人员编制计划', '请在月底前提交下一年度的人员编制计划。', '2026-11-25T10:00:00')
INSERT INTO [MS_Message] ([ID], [FUserID], [FTitle], [FContent], [FSendTime])
VALUES ('{12794DF4-4E02-47BF-BFC5-A66FA1F6B58A}', 1001, '审批提醒', '有两条调动申请等待您审批。', '2026-11-26T14:20:00')
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{2BC0CCFF-FA9A-44A6-965D-04FF93117D84}', '{DB0F5F4E-71E8-4D2B-A404-5CA43B290306}', 2026, 0, 1)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{057D81EA-0E34-43AB-848E-5A19BCBC2976}', '{DB0F5F4E-71E8-4D2B-A404-5CA43B290306}', 2026, 1, 1)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{441EA93D-8F59-4A67-A600-4A4EB8FC913F}', '{AC059CD5-692A-4C6D-ABBB-3F5DFD4E423C}', 2026, 0, 1)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{16BDBBA7-B1E0-4C7F-8806-0D7E00FD06F6}', '{AC059CD5-692A-4C6D-ABBB-3F5DFD4E423C}', 2026, 1, 1)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{C5845026-3D37-4386-85A7-894B8AF8179E}', '{9E0928F7-8CA9-4F0C-8F12-7B12F34FD394}', 2026, 0, 2)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{D45CD1D0-EF0B-45DD-B839-9ED7DDDB5526}', '{9E0928F7-8CA9-4F0C-8F12-7B12F34FD394}', 2026, 1, 2)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{B3083B97-2136-4713-925B-0B265B1C46F8}', '{C0B8776F-2D2A-4958-9D94-C6C03FD5D4E9}', 2026, 0, 2)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{5117819C-B620-4B92-B750-43002C2F26BC}', '{C0B8776F-2D2A-4958-9D94-C6C03FD5D4E9}', 2026, 1, 2)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{7DAED1E4-B634-4ACB-A993-94A002657879}', '{38EF89FA-9DDE-43A5-95BF-23FAAA002863}', 2026, 0, 8)
INSERT INTO [ORG_PositionPlan] ([ID], [PositionID], [FYear], [FMonth], [Qty])
VALUES ('{16D2E060-CA2C-4E68-BBC4-72A3847C82E9}', '{38EF89FA-9DDE-43A5-95BF-23FAAA002863}', 2026, 1, 8)
INSERT INTO [t_SystemProfile] ([FCategory], [FKey], [FValue], [FReadonly], [FDescription])
VALUES ('HRMS', 'DictUptRptPack', 'SP4', 0, '数据字典升级自定义报表的版本')
INSERT INTO [t_SystemProfile] ([FCategory], [FKey], [FValue], [FReadonly], [FDescription])
VALUES ('HRMS', 'DictUptPaItemPack', 'sp5', 0, '数据字典升级工资项目表的版本')
GO

-- Education levels: a national HR code standard table (sorted by Index_).
CREATE TABLE [HRMS_UserTable_3] (
  [ID] [uniqueidentifier] NOT NULL,
  [Index_] [int] NULL,
  [HRMS_UserField_10] [nvarchar](10) NULL,
  [HRMS_UserField_11] [nvarchar](50) NULL,
  CONSTRAINT [PK_HRMS_UserTable_3] PRIMARY KEY ([ID])
)
GO

-- Its dictionary entry (the code field is the key users chose) and its codes.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', '学历代码', 'Education Level Codes', '學歷代碼', 'HRMS_UserTable_3', '国家标准学历代码', 0, 'Human.Employee.Code', 12, 1, 1, 0, 0, 1, 0, '{6C9EF7AF-00D1-4EE7-940F-A778DDE6C88A}', 0, 0, 0, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', '{460DDA0D-4320-4F5A-A786-29957D2E664D}')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{303EF5A7-3890-479A-A436-8F1B8C5C7339}', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'UniqueIdentifier', 16, '{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', 0, 'TextBox', '唯一标识', 'Normal', 1, 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [Remark], [Status], [Built_in], [Sequence_], [FWeiSu], [RefFieldID], [RefShowFieldID], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{FD9A77D0-B6AA-49BC-B91E-D1BC1BE8A82C}', '排序', 'Sort Order', '排序', 'Index_', 'int', 4, '{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', 0, '排序', 'Normal', 1, -1, 0, NULL, NULL, 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{6C9EF7AF-00D1-4EE7-940F-A778DDE6C88A}', '{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', '代码', 'Code', '代碼', 'HRMS_UserField_10', 'nvarchar', 10, 0, 0, '', 'TextBox', '代码', 'Normal', 0, '', '', 1, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{84905055-D7C3-4A5E-B399-C76A6E46E594}', '{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}', '名称', 'Name', '名稱', 'HRMS_UserField_11', 'nvarchar', 50, 0, 1, '', 'TextBox', '名称', 'Normal', 0, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_UserTable_3] ([ID], [Index_], [HRMS_UserField_10], [HRMS_UserField_11])
VALUES ('{EE534540-A4F3-4FCF-BCCC-726F45959B3E}', 1, '11', '博士研究生毕业')
INSERT INTO [HRMS_UserTable_3] ([ID], [Index_], [HRMS_UserField_10], [HRMS_UserField_11])
VALUES ('{16F10C54-0DDA-4B4A-8B25-3AA0D554D7F2}', 2, '14', '硕士研究生毕业')
INSERT INTO [HRMS_UserTable_3] ([ID], [Index_], [HRMS_UserField_10], [HRMS_UserField_11])
VALUES ('{CACBB9E9-2E87-4FC8-80BF-4A5113CA46E8}', 3, '21', '大学本科毕业')
INSERT INTO [HRMS_UserTable_3] ([ID], [Index_], [HRMS_UserField_10], [HRMS_UserField_11])
VALUES ('{579ABB80-86BC-4637-9DEE-ECF37F05364A}', 4, '31', '大学专科毕业')
INSERT INTO [HRMS_UserTable_3] ([ID], [Index_], [HRMS_UserField_10], [HRMS_UserField_11])
VALUES ('{D52BB983-6B42-45E7-8568-47EBF41BB145}', 5, '61', '普通高中毕业')
GO

-- Work history: a personnel table switched to one-to-many, so it carries the marker column
-- IsDefaultSingletonValue. Its last column, HRMS_UserField_16 (remarks kept by an older release),
-- is described by no dictionary field: it is what the lost-column scan reports, and it makes the
-- next new column HRMS_UserField_17 although the dictionary itself only reaches 15.
CREATE TABLE [HRMS_UserTable_1] (
  [ID] [uniqueidentifier] NOT NULL,
  [EM_ID] [uniqueidentifier] NULL,
  [IsDefaultSingletonValue] [bit] NOT NULL CONSTRAINT [df_HRMS_UserTable_1_IsDefaultSingletonValue] DEFAULT (0),
  [HRMS_UserField_1] [datetime] NULL,
  [HRMS_UserField_2] [datetime] NULL,
  [HRMS_UserField_3] [nvarchar](100) NULL,
  [HRMS_UserField_4] [nvarchar](50) NULL,
  [HRMS_UserField_5] [nvarchar](50) NULL,
  [HRMS_UserField_16] [nvarchar](200) NULL,
  CONSTRAINT [PK_HRMS_UserTable_1] PRIMARY KEY ([ID])
)
GO

-- Its dictionary entry: personnel, one-to-many and shown in the employee's own view; the referee
-- field refers to the view below; records are ordered by start date (newest first), then employer.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '工作经历', 'Work History', '工作經歷', 'HRMS_UserTable_1', '员工入职前后的工作经历', 0, 'Human.Employee', 10, 1, 1, 0, 3, 2, 0, '{6DD4C376-C8AA-4F05-8741-29F6ED3C09B7}', 0, 1, 0, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '3D8926E5-AF3E-4F51-82F8-8665FAA2488D')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '{9A501C5A-638D-4B65-806C-C013700E1631}')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{6DD4C376-C8AA-4F05-8741-29F6ED3C09B7}', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'UniqueIdentifier', 16, '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', 0, 'TextBox', '唯一标识', 'Normal', 1, 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [RefFieldID], [RefShowFieldID], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{C2652D6A-E52D-4EE0-BE8D-765ED780FE52}', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'UniqueIdentifier', 16, '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', 0, 'TextBox', '员工ID', 'Normal', 1, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{8FE8F6D1-CB2F-4FCC-ADE8-58C98BB0A747}', '是否单行信息显示', 'Is Single Row Show', '是否單行資訊顯示', 'IsDefaultSingletonValue', 'bit', 1, '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', NULL, NULL, '0', '', 'dropdownlist', '是否单行信息显示', '', 1, '', '', 0, 0, 0, 0)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '起始日期', 'Start Date', '起始日期', 'HRMS_UserField_1', 'datetime', 8, 0, 1, '', 'TextBox', '起始日期', 'Normal', 0, '', '', 1, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '终止日期', 'End Date', '終止日期', 'HRMS_UserField_2', 'datetime', 8, 0, 1, '', 'TextBox', '终止日期', 'Normal', 0, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '工作单位', 'Employer', '工作單位', 'HRMS_UserField_3', 'nvarchar', 100, 0, 1, '', 'TextBox', '工作单位', 'Normal', 0, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '担任职务', 'Job Title', '擔任職務', 'HRMS_UserField_4', 'nvarchar', 50, 0, 1, '', 'TextBox', '担任职务', 'Normal', 0, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{DE9A805C-A980-491D-972C-12B405AE4E81}', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '证明人', 'Reference Person', '證明人', 'HRMS_UserField_5', 'nvarchar', 50, 0, 1, '', 'TextBox', '证明人', 'Normal', 0, '', '', 5, 0, 0, NULL, NULL, '', '', '', '', '', '', '{287246B3-BCCF-4C3D-87E8-BF0B83FA302E}', 'Name', 'V_EmpBaseInfo', 'witness_view', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_TableRecordSequence] ([TableID], [sys_table_name], [FieldID], [sys_field_name_], [Index_], [Order_])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', 'HRMS_UserTable_1', '{41E2D998-4042-4ACE-9133-26BDC103143F}', 'HRMS_UserField_1', 1, 'desc')
INSERT INTO [HRMS_TableRecordSequence] ([TableID], [sys_table_name], [FieldID], [sys_field_name_], [Index_], [Order_])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', 'HRMS_UserTable_1', '{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', 'HRMS_UserField_3', 2, 'asc')
INSERT INTO [HRMS_WebReportTableXml] ([FTableId], [FReportXml])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '<report table="HRMS_UserTable_1" layout="list"/>')
GO

-- Work history rows: several per employee; the current job is the one shown on a single row.
INSERT INTO [HRMS_UserTable_1] ([ID], [EM_ID], [IsDefaultSingletonValue], [HRMS_UserField_1], [HRMS_UserField_2], [HRMS_UserField_3], [HRMS_UserField_4], [HRMS_UserField_5], [HRMS_UserField_16])
VALUES ('{4E030F99-8DD6-492F-ACB6-BC569DE429E1}', '{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}', 0, '20050701', '20100630', '华信科技有限公司', '项目经理', '李强', '旧版备注一')
INSERT INTO [HRMS_UserTable_1] ([ID], [EM_ID], [IsDefaultSingletonValue], [HRMS_UserField_1], [HRMS_UserField_2], [HRMS_UserField_3], [HRMS_UserField_4], [HRMS_UserField_5], [HRMS_UserField_16])
VALUES ('{9C8882F3-786A-42DB-B6EB-EB5DEF56EA40}', '{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}', 1, '20100701', NULL, '本公司', '总经理', NULL, '旧版备注二')
INSERT INTO [HRMS_UserTable_1] ([ID], [EM_ID], [IsDefaultSingletonValue], [HRMS_UserField_1], [HRMS_UserField_2], [HRMS_UserField_3], [HRMS_UserField_4], [HRMS_UserField_5], [HRMS_UserField_16])
VALUES ('{F2870328-303A-420B-BD62-E463AF824B6E}', '{BAF40922-7B71-4C8C-9880-AD384FD52603}', 0, '20120701', '20150301', '远景咨询有限公司', '招聘专员', '王芳', '旧版备注三')
INSERT INTO [HRMS_UserTable_1] ([ID], [EM_ID], [IsDefaultSingletonValue], [HRMS_UserField_1], [HRMS_UserField_2], [HRMS_UserField_3], [HRMS_UserField_4], [HRMS_UserField_5], [HRMS_UserField_16])
VALUES ('{ECEF0FD0-7A1D-49A7-BA56-AEBCFF64DE25}', '{BAF40922-7B71-4C8C-9880-AD384FD52603}', 1, '20150316', NULL, '本公司', '人事经理', '张伟', '旧版备注四')
INSERT INTO [HRMS_UserTable_1] ([ID], [EM_ID], [IsDefaultSingletonValue], [HRMS_UserField_1], [HRMS_UserField_2], [HRMS_UserField_3], [HRMS_UserField_4], [HRMS_UserField_5], [HRMS_UserField_16])
VALUES ('{F01199AF-23D3-4EC4-8723-5E22CBA9E74B}', '{1163E949-AB81-4F0F-A1B1-AC5B0E0FEC4D}', 0, '20170701', '20200615', '星辰软件有限公司', '开发工程师', NULL, '旧版备注五')
GO

-- Education: a one-to-one personnel table that employees maintain themselves.
CREATE TABLE [HRMS_UserTable_2] (
  [ID] [uniqueidentifier] NOT NULL,
  [EM_ID] [uniqueidentifier] NULL,
  [HRMS_UserField_6] [nvarchar](10) NULL,
  [HRMS_UserField_7] [nvarchar](100) NULL,
  [HRMS_UserField_8] [datetime] NULL,
  [HRMS_UserField_9] [nvarchar](10) NULL,
  CONSTRAINT [PK_HRMS_UserTable_2] PRIMARY KEY ([ID])
)
GO

-- Its dictionary entry: the education level refers to the code table (stores the code, shows the
-- name); the study mode offers two fixed options.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '学历信息', 'Education', '學歷資訊', 'HRMS_UserTable_2', '员工的最高学历', 0, 'Human.Employee', 11, 1, 1, 0, 3, 1, 0, '{CB4BE590-7C68-40D6-A888-A9A4BE20B229}', 0, 0, 0, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{A789E72C-772F-44BF-81BF-736C2D40DAB3}', 'A0BD2295-E955-488E-AE6B-974918722F77')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '{C4FE3B8E-83F3-41B0-822F-8C747144F2AA}')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{CB4BE590-7C68-40D6-A888-A9A4BE20B229}', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'UniqueIdentifier', 16, '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', 0, 'TextBox', '唯一标识', 'Normal', 1, 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [RefFieldID], [RefShowFieldID], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{873A3862-A063-421F-AD0A-855A8211D223}', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'UniqueIdentifier', 16, '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', 0, 'TextBox', '员工ID', 'Normal', 1, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '学历', 'Education Level', '學歷', 'HRMS_UserField_6', 'nvarchar', 10, 0, 1, '', 'dropdownlist', '学历', 'Normal', 0, '', '', 1, 0, 0, '{6C9EF7AF-00D1-4EE7-940F-A778DDE6C88A}', '{84905055-D7C3-4A5E-B399-C76A6E46E594}', 'HRMS_UserTable_3', 'edu_level', 'HRMS_UserField_10', 'HRMS_UserField_11', 'HRMS_UserField_11', 'HRMS_UserField_11', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '毕业院校', 'School', '畢業院校', 'HRMS_UserField_7', 'nvarchar', 100, 0, 1, '', 'TextBox', '毕业院校', 'Normal', 0, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '毕业日期', 'Graduation Date', '畢業日期', 'HRMS_UserField_8', 'datetime', 8, 0, 1, '', 'TextBox', '毕业日期', 'Normal', 0, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}', '学习形式', 'Study Mode', '學習形式', 'HRMS_UserField_9', 'nvarchar', 10, 0, 1, '', 'dropdownlist', '学习形式', 'Normal', 0, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields_InputOptions] ([ID], [FieldID], [FieldValue], [Text_], [Built_in])
VALUES ('{6832F043-B22D-478D-8220-2BE6B04BAEE2}', '{3197D554-2770-452B-8562-EF5A098C0F06}', '1', '全日制', 0)
INSERT INTO [HRMS_Fields_InputOptions] ([ID], [FieldID], [FieldValue], [Text_], [Built_in])
VALUES ('{14AAABDA-F522-4253-9D0A-68F035EDA46B}', '{3197D554-2770-452B-8562-EF5A098C0F06}', '2', '非全日制', 0)
GO

-- Education rows, one per employee.
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{3A5FE5B9-48F4-4103-A683-9EDD730329B9}', '{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}', '14', '清华大学', '20050630', '2')
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{DB8876FC-04BB-4201-8EF9-55FAB068BDDF}', '{BAF40922-7B71-4C8C-9880-AD384FD52603}', '21', '北京师范大学', '20120630', '1')
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{2603C3E2-BD8B-4B4A-A307-6A8956ECC4BE}', '{7088B76B-D79E-4D33-99E7-4769E58C1EC7}', '21', '中央财经大学', '20160630', '1')
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{08CDB958-9F17-4290-A001-ADA7C7D258B3}', '{1163E949-AB81-4F0F-A1B1-AC5B0E0FEC4D}', '14', '浙江大学', '20170630', '1')
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{79B5B776-ECFD-4A65-BB24-299270C3A57E}', '{F26809A5-7DC5-4274-8570-21427BA110F0}', '11', '复旦大学', '20190115', '1')
INSERT INTO [HRMS_UserTable_2] ([ID], [EM_ID], [HRMS_UserField_6], [HRMS_UserField_7], [HRMS_UserField_8], [HRMS_UserField_9])
VALUES ('{08A7F6DE-AE03-4A1D-A300-673A44155D93}', '{34754AB4-AEF7-4005-A80F-F0235AE04770}', '31', '北京联合大学', '20090701', '1')
GO

-- Part-time work history: the same fields as work history.
CREATE TABLE [HRMS_UserTable_4] (
  [ID] [uniqueidentifier] NOT NULL,
  [EM_ID] [uniqueidentifier] NULL,
  [HRMS_UserField_12] [datetime] NULL,
  [HRMS_UserField_13] [datetime] NULL,
  [HRMS_UserField_14] [nvarchar](100) NULL,
  [HRMS_UserField_15] [nvarchar](50) NULL,
  CONSTRAINT [PK_HRMS_UserTable_4] PRIMARY KEY ([ID])
)
GO

-- Its dictionary entry, registered as a same-structure table of work history, and one row.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '兼职经历', 'Part-time Work History', '兼職經歷', 'HRMS_UserTable_4', '员工的兼职经历', 0, 'Human.Employee', 13, 1, 1, 0, 3, 1, 0, '{F20E9057-2E11-4229-983C-25C1DD5C15FA}', 0, 0, 0, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{65CC8540-A73D-420C-865B-DC09FDFB03C6}', 'A0BD2295-E955-488E-AE6B-974918722F77')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{F20E9057-2E11-4229-983C-25C1DD5C15FA}', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'UniqueIdentifier', 16, '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', 0, 'TextBox', '唯一标识', 'Normal', 1, 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [AllowNull], [InputType], [Remark], [Status], [Built_in], [RefFieldID], [RefShowFieldID], [IsLocked], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{4D838F20-8925-4BEB-8CFA-3C99F2D9F5E4}', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'UniqueIdentifier', 16, '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', 0, 'TextBox', '员工ID', 'Normal', 1, '{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}', '{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 1, '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{94205C86-1C8F-411C-8684-691C3BC14ACC}', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '起始日期', 'Start Date', '起始日期', 'HRMS_UserField_12', 'datetime', 8, 0, 1, '', 'TextBox', '起始日期', 'Normal', 0, '', '', 1, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{9C2E1AB9-21DF-498A-A053-8BC18EF8EC4F}', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '终止日期', 'End Date', '終止日期', 'HRMS_UserField_13', 'datetime', 8, 0, 1, '', 'TextBox', '终止日期', 'Normal', 0, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{120176A6-7842-4800-BA09-898C2B769B7E}', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '工作单位', 'Employer', '工作單位', 'HRMS_UserField_14', 'nvarchar', 100, 0, 1, '', 'TextBox', '工作单位', 'Normal', 0, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{21930F67-B909-4CED-BAB8-52DFF1421AE3}', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', '担任职务', 'Job Title', '擔任職務', 'HRMS_UserField_15', 'nvarchar', 50, 0, 1, '', 'TextBox', '担任职务', 'Normal', 0, '', '', 4, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', '{076318B2-B300-4270-A5F5-566CE1D51416}', '2026-11-20 09:30:15', '192.168.1.23', 'HR-PC-023')
INSERT INTO [HRMS_SameStructTables] ([FTableID], [FStrucTableID], [FIsFixed])
VALUES ('{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}', 0)
INSERT INTO [HRMS_UserTable_4] ([ID], [EM_ID], [HRMS_UserField_12], [HRMS_UserField_13], [HRMS_UserField_14], [HRMS_UserField_15])
VALUES ('{1522E0C2-BDDE-4563-A771-D96EFCFC1581}', '{F26809A5-7DC5-4274-8570-21427BA110F0}', '20210301', '20220228', '开源软件基金会', '技术顾问')
GO

-- A database view of employees with their department, described in the dictionary (IsView 1).
-- Only its description is created: CREATE VIEW is outside what the embedded engine runs, so the
-- view itself exists only on SQL Server installations that define it.
INSERT INTO [HRMS_Tables] ([ID], [Name], [Name_EN], [Name_CHT], [sys_table_name], [Description], [Built_in], [Category], [FSequence], [IsAllowAddNew], [IsAllowEditField], [IsEditOption], [ViewStatus], [TableType], [IsLocked], [PrimaryKeyID], [IsView], [FIsSameStruct], [FIsFormulaUpdate], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{EDD4E86F-BC49-4A8B-94CA-7486BB6B57BA}', '员工基本信息视图', 'Employee Basic Information View', '員工基本資訊檢視', 'V_EmpBaseInfo', '员工姓名与所属部门', 1, '', 20, 0, 0, 0, 0, 1, 1, NULL, 1, 0, 0, NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_TableCategoryMembers] ([TableID], [CategoryID])
VALUES ('{EDD4E86F-BC49-4A8B-94CA-7486BB6B57BA}', '{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}')
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{3AFA20E8-8D42-482A-A412-B78C21F7DEC8}', '{EDD4E86F-BC49-4A8B-94CA-7486BB6B57BA}', '员工ID', 'Employee ID', '員工ID', 'Em_ID', 'uniqueidentifier', 16, 0, 1, '', 'TextBox', '员工ID', 'Normal', 1, '', '', 1, 1, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{287246B3-BCCF-4C3D-87E8-BF0B83FA302E}', '{EDD4E86F-BC49-4A8B-94CA-7486BB6B57BA}', '姓名', 'Name', '姓名', 'Name', 'nvarchar', 50, 0, 1, '', 'TextBox', '姓名', 'Normal', 1, '', '', 2, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
INSERT INTO [HRMS_Fields] ([ID], [TableID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [FWeiSu], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [IsLocked], [ImpPaDisPlay], [RefFieldID], [RefShowFieldID], [FRefTableName], [FRefTableNameAS], [FRefFieldName], [FRefShowFieldName], [FRefShowFieldName_CHT], [FRefShowFieldName_EN], [FRefViewFieldID], [FRefViewFieldName], [FRefViewName], [FRefViewNameAS], [FOperator], [FOperateTime], [FOperatorIP], [FOperatorHost])
VALUES ('{702B72DD-0159-4E9F-9ECE-871D1396BE60}', '{EDD4E86F-BC49-4A8B-94CA-7486BB6B57BA}', '部门名称', 'Department Name', '部門名稱', 'UnitName', 'nvarchar', 100, 0, 1, '', 'TextBox', '部门名称', 'Normal', 1, '', '', 3, 0, 0, NULL, NULL, '', '', '', '', '', '', NULL, '', '', '', NULL, NULL, NULL, NULL)
GO

-- Field categories: the personnel fields are in the employee's own view and maintenance, the
-- education level and school appear in condition queries, and three fields are staff query
-- conditions. Gender offers two shipped options.
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', '{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', '{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', '{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', '{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', '{A828D721-48F9-4607-A6DD-831F0D6C1DD6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', '{A828D721-48F9-4607-A6DD-831F0D6C1DD6}')
INSERT INTO [HRMS_FieldCategoryMembers] ([FieldID], [CategoryID])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', '{A828D721-48F9-4607-A6DD-831F0D6C1DD6}')
INSERT INTO [HRMS_Fields_InputOptions] ([ID], [FieldID], [FieldValue], [Text_], [Built_in])
VALUES ('{4148E320-6B64-4951-8732-8466D57CC2A2}', '{DEE2FBDD-B9E9-4648-869D-6B2D4B43279B}', '男', '男', 1)
INSERT INTO [HRMS_Fields_InputOptions] ([ID], [FieldID], [FieldValue], [Text_], [Built_in])
VALUES ('{6EDED795-E530-4DAC-9965-EBBD530D0E57}', '{DEE2FBDD-B9E9-4648-869D-6B2D4B43279B}', '女', '女', 1)
GO

-- Custom reports: a roster and a work history report with their tables and field roles (1 display,
-- 2 condition, 4 sort). The personnel tables also belong to the employee detail report, as new
-- personnel tables do.
INSERT INTO [PUB_Report] ([Name], [Comment], [Comment_CHT], [Comment_EN])
VALUES ('EmpRoster', '员工花名册', '員工花名冊', 'Employee Roster')
INSERT INTO [PUB_Report] ([Name], [Comment], [Comment_CHT], [Comment_EN])
VALUES ('EmpWorkHistory', '员工工作经历表', '員工工作經歷表', 'Employee Work History')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('EmpRoster', '{59672E0A-D803-42EF-8B30-491835A86AB9}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('EmpRoster', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('EmpWorkHistory', '{59672E0A-D803-42EF-8B30-491835A86AB9}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('EmpWorkHistory', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('CustomEmpDetailInfo', '{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('CustomEmpDetailInfo', '{A789E72C-772F-44BF-81BF-736C2D40DAB3}')
INSERT INTO [PUB_ReportTableMembers] ([ReportName], [TableID])
VALUES ('CustomEmpDetailInfo', '{65CC8540-A73D-420C-865B-DC09FDFB03C6}')
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', 'EmpRoster', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{51DBFCBA-8CA8-4301-BCEA-8A2816358FBC}', 'EmpRoster', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'EmpRoster', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'EmpRoster', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{06A14567-EC35-4F7D-A25B-AE819D5BFA16}', 'EmpRoster', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{06A14567-EC35-4F7D-A25B-AE819D5BFA16}', 'EmpRoster', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', 'EmpRoster', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', 'EmpRoster', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'EmpWorkHistory', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}', 'EmpWorkHistory', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', 'EmpWorkHistory', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', 'EmpWorkHistory', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', 'EmpWorkHistory', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', 'EmpWorkHistory', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{41E2D998-4042-4ACE-9133-26BDC103143F}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{28AD3E0F-D445-43C8-893E-5757E9861848}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{39611F2D-4F90-4495-8161-93EE304BD124}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{48B2387D-6495-474C-9E14-12100E173028}', 'CustomEmpDetailInfo', 4)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', 'CustomEmpDetailInfo', 1)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', 'CustomEmpDetailInfo', 2)
INSERT INTO [PUB_ReportFieldMembers] ([FieldID], [ReportName], [Status])
VALUES ('{3197D554-2770-452B-8562-EF5A098C0F06}', 'CustomEmpDetailInfo', 4)
GO

-- New-employee settings and scheme items that use some columns: those fields, and the education
-- code table, cannot be deleted.
INSERT INTO [HRMS_NewEmpSetting] ([ID], [SysTableName], [SysFieldName])
VALUES ('{566B1198-605C-487C-A96C-F6A3E5B643EC}', 'Hm_Employees', 'JoinDate')
INSERT INTO [HRMS_NewEmpSetting] ([ID], [SysTableName], [SysFieldName])
VALUES ('{FAD06A4E-1339-4009-BC8F-0EB2A2FB5268}', 'HRMS_UserTable_2', 'HRMS_UserField_6')
INSERT INTO [PUB_SchemaRefData] ([ID], [FSchemeName], [TableSysName], [FieldSysName])
VALUES ('{7BD27F4A-4490-442A-AA94-ECB8D8FDABCD}', '学历统计方案', 'HRMS_UserTable_3', 'HRMS_UserField_10')
INSERT INTO [PUB_SchemaRefData] ([ID], [FSchemeName], [TableSysName], [FieldSysName])
VALUES ('{F89F4CC0-4B69-473C-9190-F288713E5B20}', '学历统计方案', 'HRMS_UserTable_2', 'HRMS_UserField_8')
GO

-- Business records of three kinds.
INSERT INTO [HR_Business_Record] ([ID], [EM_ID], [FBusinessTypeID], [FDate], [FContent], [FHandler])
VALUES ('{61F6B586-89CB-4F73-AD69-42A8D12C1C1D}', '{1163E949-AB81-4F0F-A1B1-AC5B0E0FEC4D}', 'BDA834EE-B155-426C-BB81-F5972DA3D15A', '20251220', '年度优秀员工', '王芳')
INSERT INTO [HR_Business_Record] ([ID], [EM_ID], [FBusinessTypeID], [FDate], [FContent], [FHandler])
VALUES ('{1497981F-B00B-4794-83FB-88302FC375DB}', '{34754AB4-AEF7-4005-A80F-F0235AE04770}', 'C4F6F98B-D6E3-4A2D-867F-07611043C8C4', '20260301', '由财务部调入人力资源部', '王芳')
INSERT INTO [HR_Business_Record] ([ID], [EM_ID], [FBusinessTypeID], [FDate], [FContent], [FHandler])
VALUES ('{D8AB2242-B868-4725-904F-85902CE2AED5}', '{F26809A5-7DC5-4274-8570-21427BA110F0}', '042BAE44-90D4-4F78-8475-93C6BD58D0FD', '20260512', '迟到警告', '赵磊')
GO

-- Pay items: their columns in the pay data table.
ALTER TABLE t_paNewdata ADD FPA001 decimal(18,2)
ALTER TABLE t_paNewdata ADD FPA002 decimal(18,2)
ALTER TABLE t_paNewdata ADD FPA003 decimal(18,2)
ALTER TABLE t_paNewdata ADD FPA004 int
ALTER TABLE t_paNewdata ADD FPA005 bit
GO

-- The pay items and their descriptions in the host catalogue and in the dictionary, as the
-- pay-item upgrade writes them.
INSERT INTO [t_PAItem] ([FItemID], [FEmpField], [FItemName], [FDATATYPE], [FFieldSize], [Fweisu])
VALUES (1, 'FPA001', '基本工资', 6, 18, 2)
INSERT INTO [t_PAItem] ([FItemID], [FEmpField], [FItemName], [FDATATYPE], [FFieldSize], [Fweisu])
VALUES (2, 'FPA002', '岗位津贴', 5, 18, 2)
INSERT INTO [t_PAItem] ([FItemID], [FEmpField], [FItemName], [FDATATYPE], [FFieldSize], [Fweisu])
VALUES (3, 'FPA003', '绩效奖金', 5, 18, 2)
INSERT INTO [t_PAItem] ([FItemID], [FEmpField], [FItemName], [FDATATYPE], [FFieldSize], [Fweisu])
VALUES (4, 'FPA004', '出勤天数', 3, 4, 0)
INSERT INTO [t_PAItem] ([FItemID], [FEmpField], [FItemName], [FDATATYPE], [FFieldSize], [Fweisu])
VALUES (5, 'FPA005', '是否缴纳社保', 11, 1, 0)
INSERT INTO [t_FieldDescription] ([FTableID], [FFieldName], [FFieldType], [Fdescription], [FFieldNote])
VALUES (2001, 'FPA001', 'FLOAT', '基本工资', '基本工资')
INSERT INTO [t_FieldDescription] ([FTableID], [FFieldName], [FFieldType], [Fdescription], [FFieldNote])
VALUES (2001, 'FPA002', 'FLOAT', '岗位津贴', '岗位津贴')
INSERT INTO [t_FieldDescription] ([FTableID], [FFieldName], [FFieldType], [Fdescription], [FFieldNote])
VALUES (2001, 'FPA003', 'FLOAT', '绩效奖金', '绩效奖金')
INSERT INTO [t_FieldDescription] ([FTableID], [FFieldName], [FFieldType], [Fdescription], [FFieldNote])
VALUES (2001, 'FPA004', 'INTEGER', '出勤天数', '出勤天数')
INSERT INTO [t_FieldDescription] ([FTableID], [FFieldName], [FFieldType], [Fdescription], [FFieldNote])
VALUES (2001, 'FPA005', 'BOOLEAN', '是否缴纳社保', '是否缴纳社保')
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [FBusinessTypeID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{7EE5CD4F-13B4-4C9C-9402-0D1798498D97}', '基本工资', '基本工资', '基本工资', 'FPA001', 'decimal', 18, '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', NULL, NULL, NULL, '1', '', '', '', '', 1, '', '', 101, 2, 0, 0)
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [FBusinessTypeID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{68FA34EF-3321-49F7-B888-40BCC6A09F65}', '岗位津贴', '岗位津贴', '岗位津贴', 'FPA002', 'decimal', 18, '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', NULL, NULL, NULL, '1', '', '', '', '', 1, '', '', 102, 2, 0, 0)
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [FBusinessTypeID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{EA7ECAED-43B5-4FC8-ACB4-D8D70A17FF26}', '绩效奖金', '绩效奖金', '绩效奖金', 'FPA003', 'decimal', 18, '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', NULL, NULL, NULL, '1', '', '', '', '', 1, '', '', 103, 2, 0, 0)
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [FBusinessTypeID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{443017B6-24F0-4D82-BF8E-FBF876033013}', '出勤天数', '出勤天数', '出勤天数', 'FPA004', 'int', 4, '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', NULL, NULL, NULL, '1', '', '', '', '', 1, '', '', 104, 0, 0, 0)
INSERT INTO [HRMS_Fields] ([ID], [Name], [Name_EN], [Name_CHT], [sys_field_name_], [DataType], [DataLength], [TableID], [RefFieldID], [RefShowFieldID], [FBusinessTypeID], [AllowNull], [DefaultExpress], [InputType], [Remark], [Status], [Built_in], [Category], [Alias], [Sequence_], [FWeiSu], [ImpPaDisPlay], [IsLocked])
VALUES ('{2AF78625-2666-4C3A-8583-563CAD8CFCF7}', '是否缴纳社保', '是否缴纳社保', '是否缴纳社保', 'FPA005', 'bit', 1, '{82EC4FAB-C513-4E2E-A572-7D676AEEC603}', NULL, NULL, NULL, '1', '', '', '', '', 1, '', '', 105, 0, 0, 0)
GO

-- Pay data of November 2026.
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{7054608B-881D-4B85-AFAB-D93E0D877F95}', '{BA12A568-3F43-4B09-BFC0-0BD0377E69DD}', 2026, 11, 30000, 5000, 8000, 22, 1)
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{1B43463C-FD3A-4EFE-8A87-F3A6448E193C}', '{BAF40922-7B71-4C8C-9880-AD384FD52603}', 2026, 11, 18000, 2000, 3000, 22, 1)
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{70CCA681-C0A4-4428-AA98-3F6283C5664D}', '{7088B76B-D79E-4D33-99E7-4769E58C1EC7}', 2026, 11, 12000, 1000, 1500, 21, 1)
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{797F1652-A0F1-4797-A4ED-13119E4D1273}', '{1163E949-AB81-4F0F-A1B1-AC5B0E0FEC4D}', 2026, 11, 20000, 1500, 4000, 22, 1)
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{10F8358C-FD8E-440F-A9AC-2005BFF90B3F}', '{F26809A5-7DC5-4274-8570-21427BA110F0}', 2026, 11, 19000, 1500, 3500, 20, 1)
INSERT INTO [t_paNewdata] ([ID], [EM_ID], [FYear], [FMonth], [FPA001], [FPA002], [FPA003], [FPA004], [FPA005])
VALUES ('{38527C20-89BA-4D5E-8F80-AEE4AEC4DF03}', '{34754AB4-AEF7-4005-A80F-F0235AE04770}', 2026, 11, 11000, 800, 1000, 22, 0)
GO
