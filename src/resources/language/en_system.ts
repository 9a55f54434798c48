<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>PassWord</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>音量设置</source>
        <translation>Volume settings</translation>
    </message>
    <message>
        <source>音乐最大音量：</source>
        <translation>MAX MUS Vol:</translation>
    </message>
    <message>
        <source>话筒最大音量：</source>
        <translation>MAX MIC Vol:</translation>
    </message>
    <message>
        <source>效果最大音量：</source>
        <translation>MAX EFF Vol:</translation>
    </message>
    <message>
        <source>音乐开机音量：</source>
        <translation>MUS Start Vol:</translation>
    </message>
    <message>
        <source>话筒开机音量：</source>
        <translation>MIC Start Vol:</translation>
    </message>
    <message>
        <source>效果开机音量：</source>
        <translation>EFF Start Vol:</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>超低模式设置</source>
        <translation>SUB Mode</translation>
    </message>
    <message>
        <source>超低话筒音量：</source>
        <translation>SUB Mic Vol:</translation>
    </message>
    <message>
        <source>切换时间：</source>
        <translation>Switching Time:</translation>
    </message>
    <message>
        <source>低音模式：</source>
        <translation>Bass Patterns:</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>直播音量：</source>
        <translation>OTGVol:</translation>
    </message>
    <message>
        <source>音乐派送到直播音量：</source>
        <translation>MusicToOTG:</translation>
    </message>
    <message>
        <source>话筒派送到直播音量：</source>
        <translation>MicToOTG:</translation>
    </message>
    <message>
        <source>效果派送到直播音量：</source>
        <translation>FXToOTG:</translation>
    </message>
</context>
</TS>
